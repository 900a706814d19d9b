// Reading whole files: judged by what was read, not by the size a file states, and failing as a
// whole when any read fails.

#include "base/paths.h"
#include "base/system_calls.h"
#include "base/whole_file.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t limit = 1u << 20;

// Catches a file taken by its stated size: /proc states 0 for files that hold text, and a folder,
// a FIFO or a file above the limit must be refused without being waited for or read.
TEST(WholeFile, ReadsToTheEndAndRefusesWhatIsNoFile)
{
    ScratchFolder folder;
    std::ofstream(folder.path() / "dump.bin", std::ios::binary) << std::string(5000, 'x');
    std::ofstream(folder.path() / "empty.bin", std::ios::binary);
    ASSERT_EQ(0, ::mkfifo((folder.path() / "pipe").c_str(), 0600));
    std::ofstream(folder.path() / "huge.bin", std::ios::binary);
    fs::resize_file(folder.path() / "huge.bin", limit + 1);
    struct Row {
        std::string path;
        std::optional<FileReadFault::Kind> fault;
        std::size_t size; // of the content read, when it is read
    };
    const Row rows[] = {
        {folder.file("dump.bin"), std::nullopt, 5000},
        {folder.file("empty.bin"), std::nullopt, 0},
        {folder.file("missing.bin"), FileReadFault::missing, 0},
        {folder.file("dump.bin/inside"), FileReadFault::missing, 0},
        {folder.path().string(), FileReadFault::folder, 0},
        {folder.file("pipe"), FileReadFault::notRegular, 0},
        {"/dev/zero", FileReadFault::notRegular, 0},
        {folder.file("huge.bin"), FileReadFault::tooLarge, 0},
    };
    for (const auto& row : rows) {
        std::string content = "before";
        const auto fault = readWholeFile(row.path.c_str(), limit, content);
        EXPECT_EQ(row.fault.has_value(), fault.has_value()) << row.path;
        if (row.fault && fault) {
            EXPECT_EQ(*row.fault, fault->kind) << row.path;
            EXPECT_EQ("before", content) << row.path << ": nothing read is handed out";
        } else if (!row.fault) {
            EXPECT_EQ(row.size, content.size()) << row.path;
        }
    }
    std::string status;
    ASSERT_FALSE(readWholeFile("/proc/self/status", limit, status));
    EXPECT_NE(std::string::npos, status.find("Umask:")) << "a file that states 0 bytes is read to its end";
}

// The n-th read fails with EIO, the others run as usual.
std::atomic<int> readsBeforeFault{0};
sys::Fault failARead(const char* call)
{
    if (std::strcmp(call, "read") != 0 || readsBeforeFault.fetch_sub(1) != 0)
        return {};
    return {sys::Fault::fail, EIO};
}

// Catches a read error after the first part of a file, which turned the rest of a dump into FF
// filler: the file fails whole, with the system's reason.
TEST(WholeFile, AFailedReadAtAnyPointFailsTheWholeFile)
{
    ScratchFolder folder;
    std::ofstream(folder.path() / "dump.bin", std::ios::binary) << std::string(100000, 'x');
    for (const int failingRead : {0, 1}) { // the first read, or the one that would find the end
        readsBeforeFault = failingRead;
        sys::setFaultHook(failARead);
        std::string content;
        const auto fault = readWholeFile(folder.file("dump.bin").c_str(), limit, content);
        sys::setFaultHook(nullptr);
        ASSERT_TRUE(fault.has_value()) << failingRead;
        EXPECT_EQ("cannot be read: Input/output error", fault->reason(limit)) << failingRead;
        EXPECT_TRUE(content.empty()) << failingRead;
    }
}

// Catches names simplified as text: with "link" a link to "real/sub", "link/../x.eep" is the file
// in real/, as the system resolves it; a folder that is not there keeps the name as given.
TEST(ResolvedPath, TheFolderPartIsResolvedAsTheSystemDoes)
{
    ScratchFolder folder;
    const fs::path root = fs::canonical(folder.path());
    fs::create_directories(root / "real/sub");
    fs::create_symlink("real/sub", root / "link");
    const struct {
        std::string name;
        fs::path expected;
    } rows[] = {
        {"link/../x.eep", root / "real/x.eep"},
        {"./link/./y.bin", root / "real/sub/y.bin"},
        {"x.eep", root / "x.eep"},
        {(root / "link/../x.eep").string(), root / "real/x.eep"},
        {"missing/../x.eep", root / "missing/../x.eep"},
        {"real/..", root / "real/.."},
        {"link", root / "link"}, // the last part stays: a link named as the dump is read through
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, resolvedPath(row.name, root)) << row.name;
}

} // namespace
