// The worker pool of ravconv-cli in process, so that ThreadSanitizer (tools/test.sh --thread) sees
// the workers' sessions, the shared queue and the reports handed to the calling thread.

#include "app/batch.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Delivered {
    std::size_t dump;
    DumpReport report;
};

std::vector<Delivered> convertAll(const std::vector<std::string>& dumps, unsigned workers, bool& allConverted)
{
    std::vector<Delivered> delivered;
    allConverted = convertBatch(dumps, {0, {}, workers},
                                [&](std::size_t dump, const DumpReport& report) { delivered.push_back({dump, report}); });
    return delivered;
}

// Catches reports handed over out of order, lost or changed by the workers, and a later dump of a
// shared output name that wins over the earlier one.
TEST(ConvertBatchTest, WorkersReportWhatOneConverterReports)
{
    ScratchFolder scratch;
    const std::vector<std::string> names = {"a.bin", "unit7.eep", "b.bin", "unit7.bin", "c.bin", "missing.bin",
                                            "d.bin", "e.bin"};
    const auto make = [&] {
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            fs::remove_all(entry.path());
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] != "missing.bin")
                std::ofstream(scratch.path() / names[i], std::ios::binary) << std::string(8192, static_cast<char>(i * 37));
    };
    std::vector<std::string> dumps;
    for (const std::string& name : names)
        dumps.push_back((scratch.path() / name).string());
    const fs::path folderBefore = fs::current_path();

    make();
    bool oneConverted = true;
    const std::vector<Delivered> one = convertAll(dumps, 1, oneConverted);
    const std::string unit7 = readFile(scratch.path() / "SW_01.03.09_unit7.s19");
    fs::current_path(folderBefore); // one converter runs on this thread, and its dialog moves the folder
    make();
    bool manyConverted = true;
    const std::vector<Delivered> many = convertAll(dumps, 3, manyConverted);

    EXPECT_EQ(folderBefore, fs::current_path()) << "a worker's dialog moved the process's folder";
    EXPECT_FALSE(oneConverted);
    EXPECT_FALSE(manyConverted);
    ASSERT_EQ(dumps.size(), one.size());
    ASSERT_EQ(dumps.size(), many.size());
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(i, many[i].dump);
        EXPECT_EQ(one[i].report.converted, many[i].report.converted);
        EXPECT_EQ(one[i].report.output, many[i].report.output);
        EXPECT_EQ(one[i].report.failure, many[i].report.failure);
        EXPECT_EQ(one[i].report.warning, many[i].report.warning);
    }
    EXPECT_FALSE(many[3].report.converted) << "the later unit7 replaced the earlier one's output";
    EXPECT_TRUE(unit7 == readFile(scratch.path() / "SW_01.03.09_unit7.s19"));
}

} // namespace
