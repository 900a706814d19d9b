#include "elements/file_stream.h"
#include "elements/stream2hex.h"
#include "tests/support/points.h"
#include "tests/support/recording_backend.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        element.streamOut = linkTo<&THIStream2Hex::convertStream>(toHex);
        toHex.hexOut = hex.link();
    }

    std::string write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    void open(const std::string& name)
    {
        TData d = stringData(Str(name));
        emit(linkTo<&THIFileStream::open>(element), d);
    }

    DispatchOn on;
    RecordingBackend backend;
    ScratchFolder scratch;
    const fs::path folder = scratch.path();
    THIFileStream element;
    THIStream2Hex toHex;
    Recorder hex;
};

// The dump's bytes must arrive whole and in order, from offset 0 even after an earlier read.
TEST_F(FileStreamTest, ReadsTheWholeFileFromItsStart)
{
    const std::string path = write("dump.bin", std::string("\x01\xAB\xFF", 3));
    open(path);
    ASSERT_EQ(1u, hex.seen.size());
    EXPECT_EQ("01ABFF", hex.texts()[0]);
    TData again;
    element.stream(again);
    ASSERT_EQ(tagStream, again.tag);
    emit(linkTo<&THIStream2Hex::convertStream>(toHex), again);
    EXPECT_EQ("01ABFF", hex.texts().back());
    EXPECT_TRUE(backend.boxes.empty());
}

// An empty dump is a valid dump: it must give the empty text, not nothing.
TEST_F(FileStreamTest, EmptyFileGivesEmptyText)
{
    open(write("empty.eep", ""));
    ASSERT_EQ(1u, hex.seen.size());
    EXPECT_EQ("", hex.texts()[0]);
}

struct RefusedCase {
    const char* what;
    std::string (*prepare)(const fs::path& folder);
    const char* message; // the expected text, with %s for the name
};

// A dump that cannot be read must be reported and must leave no stream, so nothing is converted.
TEST_F(FileStreamTest, RefusesWhatCannotBeReadAsADump)
{
    const RefusedCase cases[] = {
        {"missing", [](const fs::path& f) { return (f / "x.bin").string(); }, "File <%s> not found!"},
        {"folder", [](const fs::path& f) { return f.string(); }, "File <%s> not found!"},
        {"fifo",
         [](const fs::path& f) {
             const std::string p = (f / "pipe").string();
             ::mkfifo(p.c_str(), 0600);
             return p;
         },
         "File <%s> is not a regular file!"},
        {"device", [](const fs::path&) { return std::string("/dev/zero"); }, "File <%s> is not a regular file!"},
    };
    for (const auto& c : cases) {
        backend.boxes.clear();
        hex.seen.clear();
        const std::string name = c.prepare(folder);
        open(name);
        std::string expected = c.message;
        expected.replace(expected.find("%s"), 2, name);
        ASSERT_EQ(1u, backend.boxes.size()) << c.what;
        EXPECT_EQ(expected, backend.boxes[0].text) << c.what;
        EXPECT_EQ("File stream Error", backend.boxes[0].caption) << c.what;
        EXPECT_EQ(0u, backend.boxes[0].type) << c.what;
        EXPECT_TRUE(hex.seen.empty()) << c.what;
        TData current;
        element.stream(current);
        EXPECT_EQ(tagNull, current.tag) << c.what;
    }
}

// A multi-gigabyte file must not be read into memory.
TEST_F(FileStreamTest, RefusesAFileLargerThanTheLimit)
{
    const std::string path = (folder / "huge.bin").string();
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, THIFileStream::maxReadSize + 1); // sparse: costs no disk
    open(path);
    ASSERT_EQ(1u, backend.boxes.size());
    EXPECT_NE(std::string::npos, backend.boxes[0].text.find("is too large"));
    EXPECT_TRUE(hex.seen.empty());
}

// Root reads any file, so only check the unreadable case where permissions are enforced.
TEST_F(FileStreamTest, ReportsAnUnreadableFile)
{
    const std::string path = write("locked.eep", "abc");
    fs::permissions(path, fs::perms::none);
    if (::access(path.c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with permission to read everything";
    open(path);
    ASSERT_EQ(1u, backend.boxes.size());
    EXPECT_NE(std::string::npos, backend.boxes[0].text.find("cannot be read"));
    EXPECT_TRUE(hex.seen.empty());
}

// Mode 1 must leave exactly the bytes written, even over a longer existing file.
TEST_F(FileStreamTest, WriteModeEndsTheFileBehindTheLastWrite)
{
    const std::string path = write("out.bin", "0123456789");
    element.Mode = 1;
    element.streamOut = TLink{};
    open(path);
    TData current;
    element.stream(current);
    ASSERT_EQ(tagStream, current.tag);
    current.stream->write("ab", 2);
    element.Mode = 0; // reopening closes the write stream first
    element.streamOut = linkTo<&THIStream2Hex::convertStream>(toHex);
    open(path);
    ASSERT_EQ(1u, hex.seen.size());
    EXPECT_EQ("6162", hex.texts()[0]);
}

} // namespace
