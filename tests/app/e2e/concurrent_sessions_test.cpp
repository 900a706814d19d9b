// Conversions in two threads of one process, each in a session of its own. Also built under
// ThreadSanitizer (tools/test.sh --thread), which reports any value the sessions share unguarded.

#include "app/headless_converter.h"
#include "app/session.h"
#include "base/record_sets.h"
#include "base/resources.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Worker {
    std::size_t version;
    fs::path dump;
    std::string bytes;
    std::vector<HeadlessConverter::Result> results;
};

std::string dumpBytes(unsigned seed)
{
    std::string bytes(8192, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * seed + i / 256) & 0xFF);
    return bytes;
}

// Each round chooses the dump afresh, so the two sessions' dialogs, folders, windows and record
// loops keep running side by side.
void convertRounds(Worker& worker, int rounds)
{
    keepCurrentFolderToThisThread();
    HeadlessConverter converter;
    for (int round = 0; round < rounds; ++round)
        worker.results.push_back(converter.convert(worker.dump, static_cast<int>(worker.version)));
}

// Catches state shared between sessions: a dispatch switch, focus, a start-up list or a protected
// file of one session seen by the other, or a folder change leaking out of its thread.
TEST(ConcurrentSessionsTest, TwoConversionsRunSideBySide)
{
    ScratchFolder scratch;
    Worker workers[] = {{0, scratch.path() / "first" / "unit7.eep", dumpBytes(131), {}},
                        {2, scratch.path() / "second" / "unit8.bin", dumpBytes(17), {}}};
    for (const Worker& worker : workers) {
        fs::create_directories(worker.dump.parent_path());
        std::ofstream(worker.dump, std::ios::binary) << worker.bytes;
    }
    const fs::path folderBefore = fs::current_path();

    constexpr int rounds = 3;
    std::vector<std::thread> threads;
    for (Worker& worker : workers)
        threads.emplace_back(convertRounds, std::ref(worker), rounds);
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(folderBefore, fs::current_path()) << "a session's dialog moved the process's folder";
    for (const Worker& worker : workers) {
        const SoftwareVersion& version = softwareVersions()[worker.version];
        const fs::path output = worker.dump.parent_path() /
                                (std::string(version.text) + "_" + worker.dump.stem().string() + ".s19");
        ASSERT_EQ(static_cast<std::size_t>(rounds), worker.results.size());
        for (const auto& result : worker.results) {
            EXPECT_TRUE(result.converted) << result.failure;
            EXPECT_EQ(output, result.output);
        }
        EXPECT_TRUE(readFile(output) == expectedOutput(worker.bytes, loadTextResource(version.headResource),
                                                       loadTextResource(version.tailResource)))
            << output;
    }
}

} // namespace
