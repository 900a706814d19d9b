// The worker pool of ravconv-cli in process, so that ThreadSanitizer (tools/test.sh --thread) sees
// the workers' sessions, the shared queue and the reports handed to the calling thread.

#include "app/batch.h"
#include "app/headless_converter.h"
#include "base/paths.h"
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

// Catches a grouping that expects another output name than the one the save writes: two dumps
// whose outputs collide would then run side by side, and the later could win. Names with bytes that
// a placeholder, a dot or a line break could make something of must come out the same both ways.
TEST(ConvertBatchTest, ExpectsTheOutputNameTheSaveWrites)
{
    ScratchFolder scratch;
    const std::string names[] = {
        "\x01" "ctl\x01.eep", "line\nbreak.eep", "%1.eep", "%%.bin", "%2%1%.eep",
        "a.b.c.eep", "nodot", ".hidden.eep", "..eep", "trailing.", "a\\b:c.eep",
    };
    HeadlessConverter converter;
    for (const std::string& name : names) {
        const fs::path dump = scratch.path() / name;
        std::ofstream(dump, std::ios::binary) << std::string(8192, '\x5A');
        for (int version = 0; version < 3; ++version) {
            SCOPED_TRACE(name + " with version " + std::to_string(version));
            const fs::path expected = outputOfDump(resolvedPath(dump.string(), scratch.path()), version);
            const HeadlessConverter::Result result = converter.convert(dump, version);
            ASSERT_TRUE(result.converted) << result.failure;
            EXPECT_EQ(expected, result.output);
            EXPECT_TRUE(fs::is_regular_file(expected));
        }
    }
}

} // namespace
