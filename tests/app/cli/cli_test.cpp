// The command line contract of ravconv-cli, checked on the real binary: exit status, both output
// streams, and exactly which files the run leaves in its folder.

#include "app/program.h"
#include "tests/app/cli/cli_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using CliTest = CliFolderTest;

// Catches informational options that fail, write to the wrong stream or leave files behind.
TEST_F(CliTest, InformationalOptionsPrintAndExitZero)
{
    struct Row {
        std::vector<std::string> args;
        std::string out;
    };
    const Row rows[] = {
        {{"--help"}, "Usage: ravconv-cli [--records DIR] [-j N] [-z] --sw VERSION [--] DUMP...\n"},
        {{"-h"}, "Usage: ravconv-cli [--records DIR] [-j N] [-z] --sw VERSION [--] DUMP...\n"},
        {{"--sw", "01.03.09", "--help", "dump.bin"}, "Usage: ravconv-cli [--records DIR] [-j N] [-z] --sw VERSION [--] DUMP...\n"},
        {{"--version"}, "ravconv-cli 1.0.0\n"}, // the project's version
        {{"/ih"}, std::string(infoText) + "\n"},
        {{"/ih", "--sw", "01.03.09", "dump.bin"}, std::string(infoText) + "\n"},
    };
    writeBytes(at("dump.bin"), sampleDump(1));
    for (const auto& row : rows) {
        const CliRun result = run(row.args);
        EXPECT_EQ(0, result.status) << row.args[0];
        EXPECT_EQ(row.out, result.out.substr(0, row.out.size())) << row.args[0];
        EXPECT_EQ("", result.err) << row.args[0];
        EXPECT_EQ(1u, folderListing(folder.path()).size()) << row.args[0];
    }
}

// Catches a usage error that converts anyway, exits with the wrong status or says nothing useful.
TEST_F(CliTest, UsageErrorsExitTwoAndWriteNothing)
{
    struct Row {
        std::vector<std::string> args;
        const char* message;
    };
    const Row rows[] = {
        {{}, "no software version given"},
        {{"dump.bin"}, "no software version given"},
        {{"--sw"}, "option --sw needs a version"},
        {{"dump.bin", "--sw"}, "option --sw needs a version"},
        {{"--sw", "01.09.99", "dump.bin"}, "unknown software version '01.09.99'"},
        {{"--sw=", "dump.bin"}, "unknown software version ''"},
        {{"--sw", "01.03.09"}, "no dump file given"},
        {{"--sw", "01.03.09", "--"}, "no dump file given"},
        {{"--sw", "01.03.09", "--force", "dump.bin"}, "unknown option '--force'"},
        {{"--sw", "01.03.09", "-x.bin"}, "unknown option '-x.bin'"},
    };
    writeBytes(at("dump.bin"), sampleDump(2));
    const Listing before = folderListing(folder.path());
    for (const auto& row : rows) {
        const CliRun result = run(row.args);
        const std::string shown = row.args.empty() ? "(none)" : row.args.back();
        EXPECT_EQ(2, result.status) << shown;
        EXPECT_EQ("", result.out) << shown;
        EXPECT_EQ(std::string("ravconv-cli: ") + row.message, result.err.substr(0, 13 + std::string(row.message).size()))
            << result.err;
        EXPECT_NE(std::string::npos, result.err.find("Try 'ravconv-cli --help'.")) << shown;
        EXPECT_EQ(before, folderListing(folder.path())) << shown;
    }
}

// Catches a wrong file for any version, and a version option that is not read in its short form.
TEST_F(CliTest, EachVersionWritesItsExactFile)
{
    const char* const versions[] = {"01.03.09", "01.04.02", "01.04.03"};
    const std::string dump = sampleDump(3);
    writeBytes(at("unit7.eep"), dump);
    for (int v = 0; v < 3; ++v) {
        const std::string output = std::string("SW_") + versions[v] + "_unit7.s19";
        const std::vector<std::string> args = v == 1 ? std::vector<std::string>{std::string("--sw=") + versions[v], "unit7.eep"}
                                                     : std::vector<std::string>{"--sw", versions[v], "unit7.eep"};
        const CliRun result = run(args);
        EXPECT_EQ(0, result.status) << versions[v] << result.err;
        EXPECT_EQ(at(output).string() + "\n", result.out);
        EXPECT_EQ("", withoutPlaceholderWarning(result.err));
        EXPECT_EQ(expectedFile(dump, v), readFile(at(output))) << versions[v];
    }
    EXPECT_EQ(4u, folderListing(folder.path()).size());
}

// Catches "--" that does not end the options, so that a dump named like an option cannot be given.
TEST_F(CliTest, DoubleDashEndsTheOptions)
{
    const std::string dump = sampleDump(4);
    writeBytes(at("-rf.bin"), dump);
    writeBytes(at("--help"), dump);
    const CliRun result = run({"--sw", "01.03.09", "--", "-rf.bin", "--help"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(at("SW_01.03.09_-rf.s19").string() + "\n" + at("SW_01.03.09_--help.s19").string() + "\n", result.out);
    EXPECT_EQ(expectedFile(dump, 0), readFile(at("SW_01.03.09_-rf.s19")));
    EXPECT_EQ(expectedFile(dump, 0), readFile(at("SW_01.03.09_--help.s19")));
}

// Catches a batch that stops at the first failing dump, or reports success after a failure.
TEST_F(CliTest, AFailingDumpDoesNotStopTheOthers)
{
    const std::string first = sampleDump(5), third = sampleDump(6);
    writeBytes(at("first.bin"), first);
    writeBytes(at("third.bin"), third);
    const CliRun result = run({"--sw", "01.04.02", "first.bin", "missing.bin", "third.bin"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(at("SW_01.04.02_first.s19").string() + "\n" + at("SW_01.04.02_third.s19").string() + "\n", result.out);
    EXPECT_EQ("ravconv-cli: missing.bin: File <" + at("missing.bin").string() + "> not found!\n",
              withoutPlaceholderWarning(result.err));
    const Listing listing = folderListing(folder.path());
    EXPECT_EQ(4u, listing.size());
    EXPECT_EQ(expectedFile(first, 1), listing.at("SW_01.04.02_first.s19"));
    EXPECT_EQ(expectedFile(third, 1), listing.at("SW_01.04.02_third.s19"));
}

// Catches a size warning given for a full dump, missing for another size, or one that stops the
// conversion: short dumps are completed with FF, long ones cut after 8188 bytes.
TEST_F(CliTest, WarnsAboutDumpsThatAreNot8192BytesLong)
{
    struct Row {
        std::size_t size;
        const char* warning; // empty: none
    };
    const Row rows[] = {
        {8192, ""},
        {0, "dump.bin is 0 bytes long, not 8192: the missing bytes are written as FF"},
        {100, "dump.bin is 100 bytes long, not 8192: the missing bytes are written as FF"},
        {8188, "dump.bin is 8188 bytes long, not 8192: only its first 8188 bytes are converted"},
        {9000, "dump.bin is 9000 bytes long, not 8192: only its first 8188 bytes are converted"},
    };
    for (const auto& row : rows) {
        const std::string dump = sampleDump(7, row.size);
        writeBytes(at("dump.bin"), dump);
        const CliRun result = run({"--sw", "01.03.09", "dump.bin"});
        EXPECT_EQ(0, result.status) << row.size;
        const std::string expectedErr = *row.warning ? std::string("ravconv-cli: warning: ") + row.warning + "\n" : "";
        EXPECT_EQ(expectedErr, withoutPlaceholderWarning(result.err)) << row.size;
        EXPECT_EQ(expectedFile(dump, 0), readFile(at("SW_01.03.09_dump.s19"))) << row.size;
    }
}

// Catches a size warning that looks for the dump in the folder of the dump before it, where the
// conversion of that one left the current folder.
TEST_F(CliTest, SizeWarningLooksAtTheDumpNamedAfterADumpInAnotherFolder)
{
    fs::create_directory(at("sub"));
    writeBytes(at("sub/first.bin"), sampleDump(8));
    writeBytes(at("sub/short.bin"), sampleDump(9)); // full size: must not hide the warning below
    writeBytes(at("short.bin"), sampleDump(9, 100));
    const CliRun result = run({"--sw", "01.03.09", "sub/first.bin", "short.bin"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ("ravconv-cli: warning: short.bin is 100 bytes long, not 8192: the missing bytes are written as FF\n",
              withoutPlaceholderWarning(result.err));
}

// Catches a hint that names a folder relative to wherever the user happens to be when neither HOME
// nor XDG_DATA_HOME tells where the user's sets go.
TEST_F(CliTest, WithoutAHomeTheHintNamesNoRelativeFolder)
{
    writeBytes(at("dump.bin"), sampleDump(10));
    CliOptions homeless;
    homeless.environment = {"HOME=", "XDG_DATA_HOME="};
    const CliRun result = runCli({"--sw", "01.03.09", "dump.bin"}, folder.path(), homeless);
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("in a folder given with --records DIR (HOME is not set)")) << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("into 01.03.09/")) << result.err;
}

} // namespace
