#include "base/file_output.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// A replaced file must hold exactly the new bytes, keep its mode, and leave nothing else behind.
TEST(FileOutput, ReplacesTheFileWhole)
{
    ScratchFolder folder;
    const std::string path = folder.file("out.s19");
    { std::ofstream(path) << "old content that is longer than the new one"; }
    ::chmod(path.c_str(), 0640);
    EXPECT_EQ("", writeFileAtomically(path, "new"));
    EXPECT_EQ("new", readFile(path));
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(0640u, info.st_mode & 0777);
    EXPECT_EQ((std::vector<std::string>{"out.s19"}), folder.names());
}

// A new file must get the mode the user's creation mask leaves of rw-rw-rw-, as any program's new
// file does.
TEST(FileOutput, NewFilesFollowTheCreationMask)
{
    ScratchFolder folder;
    const mode_t saved = ::umask(022);
    const struct {
        mode_t mask;
        mode_t mode;
    } rows[] = {{022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}};
    for (const auto& row : rows) {
        ::umask(row.mask);
        const std::string path = folder.file("new-" + std::to_string(row.mask));
        EXPECT_EQ("", writeFileAtomically(path, "data"));
        struct stat info {};
        ::stat(path.c_str(), &info);
        EXPECT_EQ(row.mode, info.st_mode & 0777) << std::oct << row.mask;
    }
    ::umask(saved);
}

// A file name near the system's length limit must still save: the temporary file must not need a
// longer name than the target.
TEST(FileOutput, LongNamesSave)
{
    ScratchFolder folder;
    const std::string name(250, 'n');
    EXPECT_EQ("", writeFileAtomically(folder.file(name), "data"));
    EXPECT_EQ("data", readFile(folder.file(name)));
    EXPECT_EQ((std::vector<std::string>{name}), folder.names());
}

// A failing save must say so, name the file, and leave neither a partial file nor a temporary one.
TEST(FileOutput, FailureLeavesNothingAndNamesTheFile)
{
    ScratchFolder folder;
    const std::string missing = folder.file("no-such-folder/out.txt");
    const std::string reason = writeFileAtomically(missing, "data");
    EXPECT_NE(std::string::npos, reason.find(missing)) << reason;
    EXPECT_EQ(std::string::npos, reason.find('\n'));
    EXPECT_TRUE(folder.names().empty());

    std::filesystem::create_directory(folder.file("taken"));
    const std::string overFolder = writeFileAtomically(folder.file("taken"), "data");
    EXPECT_NE(std::string::npos, overFolder.find("taken")) << overFolder;
    EXPECT_EQ((std::vector<std::string>{"taken"}), folder.names()) << "the temporary file is removed";
    EXPECT_NE("", writeFileAtomically("", "data"));
}

} // namespace
