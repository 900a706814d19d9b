// ravconv-cli -j N on the real binary: whatever the number of workers, a call says the same on
// both streams in the same order, exits the same and leaves the same files as one worker does.

#include "tests/app/cli/cli_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CliJobsTest : public CliFolderTest {
protected:
    // Every entry under the folder, links as their targets, so that two runs compare byte for byte.
    Listing tree() const
    {
        Listing listing;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const std::string name = fs::relative(entry.path(), folder.path()).string();
            if (entry.is_symlink())
                listing[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                listing[name] = readFile(entry.path());
            else
                listing[name] = entry.is_directory() ? "<folder>" : "<other>";
        }
        return listing;
    }

    // The names whose entries differ, so that a failure does not print whole files.
    static std::string differences(const Listing& expected, const Listing& found)
    {
        std::string names;
        Listing all = expected;
        all.insert(found.begin(), found.end());
        for (const auto& [name, bytes] : all)
            if (!expected.contains(name) || !found.contains(name) || expected.at(name) != found.at(name))
                names += name + " ";
        return names;
    }

    void empty()
    {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
    }
};

void dumps(const fs::path& folder, const std::vector<std::string>& names)
{
    unsigned seed = 20;
    for (const std::string& name : names)
        writeBytes(folder / name, sampleDump(seed++));
}

struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::vector<std::string> args;
    std::string said; // what stderr must hold with one worker already, or empty
};

// Catches workers that reorder or lose messages, change the exit status, or let a later dump win
// over an earlier one where both touch one file: an output name shared (also through a link or a
// second path to the folder) or a dump that is another's output.
TEST_F(CliJobsTest, AnyNumberOfWorkersSaysAndWritesWhatOneDoes)
{
    const Case cases[] = {
        {"several good dumps",
         [](const fs::path& f) { dumps(f, {"d1.bin", "d2.eep", "d3.bin", "d4.bin", "d5.eep", "d6.bin", "d7.bin"}); },
         {"d1.bin", "d2.eep", "d3.bin", "d4.bin", "d5.eep", "d6.bin", "d7.bin"}, ""},
        {"a missing dump in the middle", [](const fs::path& f) { dumps(f, {"a.bin", "c.bin", "d.bin"}); },
         {"a.bin", "missing.bin", "c.bin", "d.bin"}, "missing.bin: File <"},
        {"refused dumps",
         [](const fs::path& f) {
             dumps(f, {"a.bin", "c.bin"});
             writeBytes(f / "large.bin", "");
             fs::resize_file(f / "large.bin", (16u << 20) + 1);
             ASSERT_EQ(0, ::mkfifo((f / "fifo.bin").c_str(), 0600));
         },
         {"a.bin", "large.bin", "fifo.bin", "c.bin"}, "large.bin: "},
        {"dumps of other sizes",
         [](const fs::path& f) {
             dumps(f, {"a.bin", "d.bin"});
             writeBytes(f / "short.bin", sampleDump(3, 100));
             writeBytes(f / "long.eep", sampleDump(4, 9000));
         },
         {"a.bin", "short.bin", "long.eep", "d.bin"}, "short.bin is 100 bytes long"},
        {"one output name",
         [](const fs::path& f) { dumps(f, {"unit7.eep", "unit7.bin", "x.bin", "a.b.eep", "a.c.bin", "y.bin"}); },
         {"unit7.eep", "unit7.bin", "x.bin", "a.b.eep", "a.c.bin", "y.bin"},
         "unit7.bin: Cannot save \"SW_01.03.09_unit7.s19\": it was written for an earlier dump of this call"},
        {"a dump that is another's output",
         [](const fs::path& f) {
             dumps(f, {"a.eep", "b.eep", "c.eep", "x.bin"});
             writeBytes(f / "SW_01.03.09_b.s19", "old");
         },
         // a's output is read after it is written; b's old one is read and kept, since a dump of the
         // call is never replaced; c's is not read at all
         {"a.eep", "SW_01.03.09_a.s19", "x.bin", "SW_01.03.09_b.s19", "b.eep", "SW_01.03.09_c.s19", "c.eep"},
         "SW_01.03.09_a.s19 is "},
        {"one output through a link or another path to its folder",
         [](const fs::path& f) {
             fs::create_directories(f / "one");
             fs::create_directories(f / "two");
             dumps(f, {"one/x.bin", "two/y.bin", "two/z.bin", "w.bin"});
             fs::create_symlink("../two/SW_01.03.09_y.s19", f / "one" / "SW_01.03.09_x.s19");
             fs::create_directory_symlink("two", f / "alias");
             fs::copy_file(f / "w.bin", f / "alias" / "z.eep");
         },
         {"one/x.bin", "w.bin", "two/y.bin", "two/z.bin", "alias/z.eep"},
         "two/y.bin: Cannot save \"SW_01.03.09_y.s19\": it was written for an earlier dump of this call"},
    };
    const std::vector<std::vector<std::string>> workers = {{"-j4"}, {"--jobs=3"}, {"--jobs", "2"}, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"-j", "1", "--sw", "01.03.09"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        empty();
        c.make(folder.path());
        const CliRun one = run(args);
        const Listing written = tree();
        EXPECT_NE(std::string::npos, one.err.find(c.said)) << one.err;
        for (const auto& option : workers) {
            std::vector<std::string> many = option;
            many.insert(many.end(), args.begin() + 2, args.end());
            empty();
            c.make(folder.path());
            const CliRun result = run(many);
            const std::string shown = option.empty() ? "(default)" : option[0];
            EXPECT_EQ(one.status, result.status) << shown;
            EXPECT_EQ(one.out, result.out) << shown;
            EXPECT_EQ(one.err, result.err) << shown;
            EXPECT_EQ(differences(written, tree()), "") << shown;
        }
    }
}

// Catches a number of workers that is taken though it is none, negative, not a number or missing.
TEST_F(CliJobsTest, BadNumbersOfWorkersAreUsageErrors)
{
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{"-j", "0"}, "invalid number of workers '0': use a whole number from 1"},
        {{"-j-1"}, "invalid number of workers '-1': use a whole number from 1"},
        {{"--jobs=abc"}, "invalid number of workers 'abc': use a whole number from 1"},
        {{"--jobs", "2x"}, "invalid number of workers '2x': use a whole number from 1"},
        {{"--jobs="}, "invalid number of workers '': use a whole number from 1"},
        {{"-j", "99999999999"}, "invalid number of workers '99999999999': use a whole number from 1"},
        {{"dump.bin", "-j"}, "option -j needs a number of workers"},
        {{"dump.bin", "--jobs"}, "option --jobs needs a number of workers"},
    };
    writeBytes(at("dump.bin"), sampleDump(2));
    const Listing before = folderListing(folder.path());
    for (const auto& row : rows) {
        std::vector<std::string> args = {"--sw", "01.03.09"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        if (row.args[0] != "dump.bin")
            args.push_back("dump.bin");
        const CliRun result = run(args);
        EXPECT_EQ(2, result.status) << row.message;
        EXPECT_EQ("", result.out) << row.message;
        EXPECT_EQ(std::string("ravconv-cli: ") + row.message + "\nTry 'ravconv-cli --help'.\n", result.err);
        EXPECT_EQ(before, folderListing(folder.path())) << row.message;
    }
}

} // namespace
