// Faults around the files of a conversion, through the real ravconv-cli binary and the headless
// program. Every case must end in a clear message or in the exact file: never a half-written or
// wrong file, never a changed dump, never a temporary file left behind. The only permissions used
// are files without any write permission, which are refused for root as well, so the cases hold
// when run as root.

#include "app/headless_converter.h"
#include "tests/app/cli/cli_process.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using FaultTest = CliFolderTest;

// Catches a dump that cannot be read but is converted anyway (into records of FF only), a hang on
// a FIFO or an endless device, and a failure that leaves a file or no message.
TEST_F(FaultTest, UnreadableDumpsEndInAMessageAndNoFile)
{
    ASSERT_EQ(0, ::mkfifo(at("pipe.bin").c_str(), 0600));
    fs::create_directory(at("folder.bin"));
    struct Row {
        std::string dump;
        std::string message;
    };
    const Row rows[] = {
        {"missing.bin", "File <" + at("missing.bin").string() + "> not found!"},
        {"folder.bin", "File <" + at("folder.bin").string() + "> not found!"},
        {"pipe.bin", "File <" + at("pipe.bin").string() + "> is not a regular file!"},
        {"/dev/zero", "File </dev/zero> is not a regular file!"},
    };
    const Listing before = folderListing(folder.path());
    for (const auto& row : rows) {
        const CliRun result = runCli({"--sw", "01.03.09", row.dump}, folder.path());
        EXPECT_EQ(1, result.status) << row.dump;
        EXPECT_EQ("", result.out) << row.dump;
        EXPECT_EQ("ravconv-cli: " + row.dump + ": " + row.message + "\n", withoutPlaceholderWarning(result.err));
        EXPECT_EQ(before, folderListing(folder.path())) << row.dump;
    }
}

// Catches an output written over a folder, or a failed save that leaves a partial or temporary file.
TEST_F(FaultTest, AFolderWhereTheOutputGoesIsLeftAlone)
{
    const std::string dump = sampleDump(11);
    writeBytes(at("unit.bin"), dump);
    fs::create_directory(at("SW_01.03.09_unit.s19"));
    const Listing before = folderListing(folder.path());
    const CliRun result = runCli({"--sw", "01.03.09", "unit.bin"}, folder.path());
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("Cannot save \"SW_01.03.09_unit.s19\"")) << result.err;
    EXPECT_EQ(before, folderListing(folder.path()));
}

// Catches a full disk that leaves a truncated output or a temporary file, or is reported as
// success. The limit on the file size stands in for the full disk: writes beyond it fail.
TEST_F(FaultTest, AFullDiskLeavesNoPartialFile)
{
    writeBytes(at("unit.bin"), sampleDump(12));
    writeBytes(at("SW_01.03.09_unit.s19"), "the previous output\r\n");
    const Listing before = folderListing(folder.path());
    CliOptions limited;
    limited.fileSizeLimit = 100000;
    const CliRun result = runCli({"--sw", "01.03.09", "unit.bin"}, folder.path(), limited);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("", result.out);
    EXPECT_NE(std::string::npos, result.err.find("File too large")) << result.err;
    EXPECT_EQ(before, folderListing(folder.path()));
}

// Catches an existing output that is rewritten in place (a reader holding it would see a mixture)
// instead of replaced whole by a new file.
TEST_F(FaultTest, AnExistingOutputIsReplacedAtomically)
{
    const std::string dump = sampleDump(13);
    writeBytes(at("unit.bin"), dump);
    writeBytes(at("SW_01.03.09_unit.s19"), "the previous output\r\n");
    ASSERT_EQ(0, ::link(at("SW_01.03.09_unit.s19").c_str(), at("held.s19").c_str()));
    const CliRun result = runCli({"--sw", "01.03.09", "unit.bin"}, folder.path());
    EXPECT_EQ(0, result.status) << result.err;
    const Listing listing = folderListing(folder.path());
    EXPECT_EQ(3u, listing.size());
    EXPECT_EQ(expectedFile(dump, 0), listing.at("SW_01.03.09_unit.s19"));
    EXPECT_EQ("the previous output\r\n", listing.at("held.s19")); // the old file, untouched
    EXPECT_EQ(dump, listing.at("unit.bin"));
}

// Catches names that are quoted, expanded or cut on their way into the output name: spaces,
// Cyrillic, quotes, placeholders and percent signs, a leading '-', and a 240-byte name whose output
// name is 252 bytes, close to the 255-byte limit of a name.
TEST_F(FaultTest, UnusualNamesGiveTheExactOutputName)
{
    struct Row {
        std::string dump;
        std::string output;
    };
    const std::string longBase(236, 'n');
    const Row rows[] = {
        {"unit 7 copy.eep", "SW_01.03.09_unit 7 copy.s19"},
        {"дамп блока.bin", "SW_01.03.09_дамп блока.s19"},
        {"it's \"quoted\".bin", "SW_01.03.09_it's \"quoted\".s19"},
        {"%1%2.bin", "SW_01.03.09_%1%2.s19"},
        {"100%% done", "SW_01.03.09_100%% done.s19"},
        {"-leading.eep", "SW_01.03.09_-leading.s19"},
        {"a.b.c.eep", "SW_01.03.09_a.s19"},
        {longBase + ".eep", "SW_01.03.09_" + longBase + ".s19"},
    };
    for (const auto& row : rows) {
        const ScratchFolder own;
        const std::string dump = sampleDump(static_cast<unsigned>(row.dump.size()));
        writeBytes(own.path() / row.dump, dump);
        const CliRun result = runCli({"--sw", "01.03.09", "--", row.dump}, own.path());
        EXPECT_EQ(0, result.status) << row.dump << ": " << result.err;
        EXPECT_EQ((own.path() / row.output).string() + "\n", result.out);
        const Listing listing = folderListing(own.path());
        EXPECT_EQ(2u, listing.size()) << row.dump;
        EXPECT_EQ(dump, listing.at(row.dump));
        EXPECT_EQ(expectedFile(dump, 0), listing.count(row.output) ? listing.at(row.output) : "") << row.dump;
    }
}

// Catches a byte of a name lost on its way into the output name: a control byte (code 1 was taken
// for a mark of the format and dropped, so that "a\1b.eep" wrote over "ab.eep"'s output while the
// workers, which kept the byte, let the two run side by side).
TEST_F(FaultTest, ControlBytesStayInTheOutputName)
{
    std::vector<std::string> args{"-j", "2", "--sw", "01.03.09", "--", "ab.eep"};
    std::vector<std::string> names{"ab"};
    for (const int byte : {1, 2, 9, 10, 13, 27, 31}) {
        std::string name = "a";
        name += static_cast<char>(byte);
        names.push_back(name + 'b');
    }
    names.push_back("a\x7f" "b");
    for (std::size_t i = 0; i < names.size(); ++i) {
        writeBytes(at(names[i] + ".eep"), sampleDump(100 + static_cast<unsigned>(i)));
        if (i > 0)
            args.push_back(names[i] + ".eep");
    }
    CliOptions nulls;
    args.insert(args.begin(), "-z");
    const CliRun result = runCli(args, folder.path(), nulls);
    EXPECT_EQ(0, result.status) << result.err;
    std::string expectedOut;
    for (const std::string& name : names)
        expectedOut += at("SW_01.03.09_" + name + ".s19").string() + '\0';
    EXPECT_EQ(expectedOut, result.out);
    const Listing listing = folderListing(folder.path());
    EXPECT_EQ(2 * names.size(), listing.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string output = "SW_01.03.09_" + names[i] + ".s19";
        EXPECT_EQ(expectedFile(sampleDump(100 + static_cast<unsigned>(i)), 0), listing.count(output) ? listing.at(output) : "")
            << static_cast<int>(names[i][1]);
    }
}

// Catches a path near the platform's length limit that is cut, or that fails without a message.
TEST_F(FaultTest, APathNearTheLengthLimitConvertsOrFailsCleanly)
{
    fs::path deep = folder.path();
    while (deep.string().size() < 3800)
        deep /= std::string(200, 'd');
    fs::create_directories(deep);
    const std::string name(4000 - deep.string().size(), 'x');
    const std::string dump = sampleDump(14);
    writeBytes(deep / (name + ".bin"), dump);
    const CliRun result = runCli({"--sw", "01.03.09", (deep / (name + ".bin")).string()}, folder.path());
    const Listing listing = folderListing(deep);
    EXPECT_EQ(dump, listing.at(name + ".bin"));
    if (result.status == 0) {
        EXPECT_EQ(2u, listing.size());
        EXPECT_EQ(expectedFile(dump, 0), listing.at("SW_01.03.09_" + name + ".s19"));
    } else {
        EXPECT_EQ(1, result.status);
        EXPECT_FALSE(result.err.empty());
        EXPECT_EQ(1u, listing.size());
    }
}

// Catches output names that destroy data: a dump named like its own output, and two dumps of one
// call with the same name up to the first dot, whose outputs share one name.
TEST_F(FaultTest, OutputsThatWouldReplaceOtherFilesAreRefused)
{
    const std::string first = sampleDump(15), second = sampleDump(16), self = sampleDump(17);
    writeBytes(at("first.bin"), first);
    writeBytes(at("first.eep"), second);
    writeBytes(at("SW_01.03.09_SW_01.s19"), self);
    const CliRun result = runCli({"--sw", "01.03.09", "first.bin", "first.eep", "SW_01.03.09_SW_01.s19"}, folder.path());
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(at("SW_01.03.09_first.s19").string() + "\n", result.out);
    EXPECT_NE(std::string::npos, result.err.find("first.eep: Cannot save \"SW_01.03.09_first.s19\": it was written for an earlier dump of this call")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("SW_01.03.09_SW_01.s19: Cannot save \"SW_01.03.09_SW_01.s19\": it is a dump of this call"))
        << result.err;
    const Listing listing = folderListing(folder.path());
    EXPECT_EQ(4u, listing.size());
    EXPECT_EQ(expectedFile(first, 0), listing.at("SW_01.03.09_first.s19"));
    EXPECT_EQ(second, listing.at("first.eep"));
    EXPECT_EQ(self, listing.at("SW_01.03.09_SW_01.s19"));
}

// Catches an output name that leads to a dump converted later in the same call: the save replaced
// that dump, which was then converted from the S-record text with exit 0. Whatever the number of
// workers, no dump of the call is replaced.
TEST_F(FaultTest, AnOutputNameLinkedToALaterDumpIsRefused)
{
    const std::string first = sampleDump(43), second = sampleDump(44);
    for (const char* workers : {"1", "2"}) {
        writeBytes(at("a.eep"), first);
        writeBytes(at("b.eep"), second);
        fs::remove(at("SW_01.03.09_a.s19"));
        fs::remove(at("SW_01.03.09_b.s19"));
        fs::create_symlink("b.eep", at("SW_01.03.09_a.s19"));
        const CliRun result = run({"-j", workers, "--sw", "01.03.09", "a.eep", "b.eep"});
        EXPECT_EQ(1, result.status) << workers;
        EXPECT_EQ("ravconv-cli: a.eep: Cannot save \"SW_01.03.09_a.s19\": it is a dump of this call\n",
                  withoutPlaceholderWarning(result.err)) << workers;
        EXPECT_EQ(at("SW_01.03.09_b.s19").string() + "\n", result.out) << workers;
        EXPECT_EQ(second, readFile(at("b.eep"))) << workers;
        EXPECT_EQ(expectedFile(second, 0), readFile(at("SW_01.03.09_b.s19"))) << workers;
    }
}

// Catches a misleading refusal: a dump that is an earlier dump's output, and whose own output is
// that same file, is refused for being that output, not merely for being read.
TEST_F(FaultTest, AnEarlierOutputReadAsADumpIsNamedAsSuch)
{
    writeBytes(at("SW_01.eep"), sampleDump(42));
    const CliRun result = run({"--sw", "01.03.09", "SW_01.eep", "SW_01.03.09_SW_01.s19"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(at("SW_01.03.09_SW_01.s19").string() + "\n", result.out);
    EXPECT_EQ("ravconv-cli: warning: SW_01.03.09_SW_01.s19 is 168496 bytes long, not 8192: only its first 8188 bytes are converted\n"
              "ravconv-cli: SW_01.03.09_SW_01.s19: Cannot save \"SW_01.03.09_SW_01.s19\": it was written for an earlier dump of this call\n",
              withoutPlaceholderWarning(result.err));
    EXPECT_EQ(expectedFile(sampleDump(42), 0), readFile(at("SW_01.03.09_SW_01.s19")));
}

// Catches a cut at "\\" or ":", which are ordinary characters of a file name here: the output
// keeps the whole name up to its first dot.
TEST_F(FaultTest, BackslashesAndColonsStayInTheOutputName)
{
    const std::string dump = sampleDump(20);
    for (const std::string name : {"second\\", "unit 12:30.eep"}) {
        writeBytes(at(name), dump);
        const std::string output = "SW_01.03.09_" + name.substr(0, name.find('.')) + ".s19";
        const CliRun result = runCli({"--sw", "01.03.09", name}, folder.path());
        EXPECT_EQ(0, result.status) << result.err;
        EXPECT_EQ(at(output).string() + "\n", result.out);
        EXPECT_EQ(expectedFile(dump, 0), folderListing(folder.path()).at(output));
    }
}

// Catches an output the user protected that is replaced anyway (a read-only file, a file reached
// through a link), a link replaced by a plain file, and a lost permission bit. A file without any
// write permission is refused even for the superuser, so the cases hold when run as root.
TEST_F(FaultTest, ProtectedOutputsAreNotReplaced)
{
    const std::string dump = sampleDump(21);
    const std::string old = "the previous output\r\n";
    writeBytes(at("unit.bin"), dump);
    fs::create_directory(at("kept"));
    enum class Output { readOnly, linkToFile, linkToMissing, linkToReadOnly, linkChain };
    struct Row {
        const char* what;
        Output output;
        bool converted;
    };
    const Row rows[] = {
        {"read-only file", Output::readOnly, false},
        {"link to a file elsewhere", Output::linkToFile, true},
        {"link to a missing file", Output::linkToMissing, true},
        {"link to a read-only file", Output::linkToReadOnly, false},
        {"link to a link", Output::linkChain, true},
    };
    const fs::path name = at("SW_01.03.09_unit.s19");
    const fs::path real = at("kept") / "real.s19";
    for (const auto& row : rows) {
        fs::remove(name);
        fs::remove(real);
        fs::remove(at("kept") / "hop.s19");
        if (row.output == Output::readOnly) {
            writeBytes(name, old);
            fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        } else {
            if (row.output != Output::linkToMissing)
                writeBytes(real, old);
            if (row.output == Output::linkToReadOnly)
                fs::permissions(real, fs::perms::owner_read);
            else if (row.output != Output::linkToMissing)
                fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            if (row.output == Output::linkChain) {
                fs::create_symlink("real.s19", at("kept") / "hop.s19");
                fs::create_symlink("kept/hop.s19", name);
            } else {
                fs::create_symlink("kept/real.s19", name);
            }
        }
        const fs::path file = row.output == Output::readOnly ? name : real;
        const CliRun result = runCli({"--sw", "01.03.09", "unit.bin"}, folder.path());
        if (row.converted) {
            EXPECT_EQ(0, result.status) << row.what << ": " << result.err;
            EXPECT_EQ("", withoutPlaceholderWarning(result.err)) << row.what;
            EXPECT_TRUE(fs::is_symlink(name)) << row.what << ": the link stays";
            EXPECT_EQ(expectedFile(dump, 0), readFile(file)) << row.what;
            if (row.output != Output::linkToMissing) {
                EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                          fs::status(file).permissions()) << row.what;
            }
        } else {
            EXPECT_EQ(1, result.status) << row.what;
            EXPECT_EQ("", result.out) << row.what;
            EXPECT_EQ("ravconv-cli: unit.bin: Cannot save \"SW_01.03.09_unit.s19\": it is read-only\n",
                      withoutPlaceholderWarning(result.err))
                << row.what;
            EXPECT_EQ(old, readFile(file)) << row.what;
        }
        const std::size_t keptFiles = row.output == Output::readOnly ? 0 : row.output == Output::linkChain ? 2 : 1;
        EXPECT_EQ(3u, folderListing(folder.path()).size()) << row.what << ": no temporary file is left";
        EXPECT_EQ(keptFiles, folderListing(at("kept")).size()) << row.what << ": no temporary file is left";
    }
}

// Catches contradicting messages: a dump that is refused for its size must not first be warned
// about as if part of it were converted.
TEST_F(FaultTest, AnOversizedDumpGetsOnlyItsError)
{
    writeBytes(at("huge.bin"), "");
    fs::resize_file(at("huge.bin"), (16u << 20) + 1); // sparse: costs no disk
    const CliRun result = runCli({"--sw", "01.03.09", "huge.bin"}, folder.path());
    EXPECT_EQ(1, result.status);
    EXPECT_EQ("ravconv-cli: huge.bin: File <" + at("huge.bin").string() + "> is too large: 16777217 bytes, at most 16777216 are read!\n",
              withoutPlaceholderWarning(result.err));
    EXPECT_EQ(1u, folderListing(folder.path()).size());
}

// Catches a failure reported as success: paths that could not be printed (a full disk behind
// stdout), and a name resolved as text rather than as the system resolves it ("link/.." is the
// folder above the link's target, not the link's own folder).
TEST_F(FaultTest, LostPathsFailAndLinksAreFollowedAsTheSystemDoes)
{
    const std::string dump = sampleDump(40), other = sampleDump(41);
    fs::create_directories(at("real/sub"));
    fs::create_symlink("real/sub", at("link"));
    writeBytes(at("real/x.eep"), dump);
    writeBytes(at("x.eep"), other);
    const CliRun linked = run({"--sw", "01.03.09", "link/../x.eep"});
    EXPECT_EQ(0, linked.status) << linked.err;
    EXPECT_EQ(at("real/SW_01.03.09_x.s19").string() + "\n", linked.out);
    EXPECT_EQ(expectedFile(dump, 0), readFile(at("real/SW_01.03.09_x.s19")));
    EXPECT_FALSE(fs::exists(at("SW_01.03.09_x.s19")));

    CliOptions full;
    full.stdoutPath = "/dev/full";
    const CliRun lost = runCli({"--sw", "01.03.09", "x.eep"}, folder.path(), full);
    EXPECT_EQ(1, lost.status);
    EXPECT_NE(std::string::npos, lost.err.find("cannot write to standard output: No space left on device")) << lost.err;

    const CliRun nulls = run({"-z", "--sw", "01.03.09", "x.eep", "real/x.eep"});
    EXPECT_EQ(0, nulls.status) << nulls.err;
    EXPECT_EQ(at("SW_01.03.09_x.s19").string() + '\0' + at("real/SW_01.03.09_x.s19").string() + '\0', nulls.out);
}

// Catches a conversion that reads the dump again at convert time: the dump is read whole when it
// is chosen, so removing or replacing it afterwards changes neither the output nor the dump.
TEST_F(FaultTest, ADumpChangedAfterChoosingIsConvertedAsChosen)
{
    const std::string chosen = sampleDump(18), later = sampleDump(19);
    for (const bool remove : {true, false}) {
        writeBytes(at("unit.bin"), chosen);
        HeadlessConverter converter;
        converter.choose(at("unit.bin"));
        if (remove)
            fs::remove(at("unit.bin"));
        else
            writeBytes(at("unit.bin"), later);
        ASSERT_TRUE(converter.pickVersion(0));
        ASSERT_TRUE(converter.pressConvert());
        EXPECT_EQ(expectedFile(chosen, 0), readFile(at("SW_01.03.09_unit.s19"))) << remove;
        EXPECT_EQ(remove ? 1u : 2u, folderListing(folder.path()).size()) << remove;
        if (!remove) {
            EXPECT_EQ(later, readFile(at("unit.bin")));
        }
        fs::remove(at("SW_01.03.09_unit.s19"));
    }
}

} // namespace
