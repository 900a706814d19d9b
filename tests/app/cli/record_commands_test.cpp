// The command line with installed record sets, on the real binary: the placeholder warning, the
// failure of damaged sets, --versions, --import-records and --check.

#include "base/resources.h"
#include "tests/app/cli/cli_process.h"
#include "tests/support/installed_sets.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/srecord_oracle.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class RecordCommandsTest : public CliFolderTest {
protected:
    // Real sets of 01.03.09 in records/, and a file converted with them.
    std::string convertWithRealSets(const std::string& dump)
    {
        installRecordSets(at("records"), "01.03.09", realHead(), realTail());
        writeBytes(at("unit.eep"), dump);
        const CliRun result = run({"--records", "records", "--sw", "01.03.09", "unit.eep"});
        EXPECT_EQ(0, result.status) << result.err;
        return readFile(at("SW_01.03.09_unit.s19"));
    }
};

// Catches a placeholder file that goes unnoticed (it would break a controller), a warning given
// per dump or for real sets, and real sets that do not reach the output.
TEST_F(RecordCommandsTest, WarnsOncePerCallAboutPlaceholdersOnly)
{
    const std::string dump = sampleDump(31);
    writeBytes(at("a.eep"), dump);
    writeBytes(at("b.eep"), dump);
    const CliRun placeholder = run({"--sw", "01.03.09", "a.eep", "b.eep"});
    EXPECT_EQ(0, placeholder.status);
    EXPECT_EQ(0u, placeholder.err.find("ravconv-cli: warning: 01.03.09 has only the built-in placeholder record sets"))
        << placeholder.err;
    EXPECT_EQ(placeholder.err.find("warning"), placeholder.err.rfind("warning")) << "once per call";
    EXPECT_NE(std::string::npos, placeholder.err.find("--import-records --sw 01.03.09"));

    installRecordSets(at("records"), "01.03.09", realHead(), realTail());
    const CliRun real = run({"--records", "records", "--sw", "01.03.09", "a.eep"});
    EXPECT_EQ(0, real.status);
    EXPECT_EQ("", real.err);
    EXPECT_EQ(expectedOutput(dump, realHead(), realTail()), readFile(at("SW_01.03.09_a.s19")));
}

// Catches damaged sets that are replaced by the placeholders (a wrong file with no word said), and
// a failure that does not name the file and line.
TEST_F(RecordCommandsTest, DamagedSetsFailTheConversion)
{
    std::string damaged = realTail();
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == '0' ? '1' : '0'; // the last checksum
    installRecordSets(at("records"), "01.03.09", realHead(), damaged);
    fs::create_directories(at("records/01.04.02"));
    std::ofstream(at("records/01.04.02/head.s19")) << realHead();
    writeBytes(at("unit.eep"), sampleDump(32));
    struct Row {
        const char* version;
        std::string failure;
    };
    const Row rows[] = {
        {"01.03.09", at("records/01.03.09/tail.s19").string() + ": line 3169: checksum "},
        {"01.04.02", at("records/01.04.02/tail.s19").string() + ": missing"},
    };
    for (const auto& row : rows) {
        const CliRun result = run({"--records", "records", "--sw", row.version, "unit.eep"});
        EXPECT_EQ(1, result.status) << row.version;
        EXPECT_EQ("", result.out) << row.version;
        EXPECT_NE(std::string::npos, result.err.find("unit.eep: Cannot use the record sets of " + std::string(row.version) +
                                                     ": " + row.failure))
            << result.err;
        EXPECT_EQ(2u, folderListing(folder.path()).size()) << row.version << ": nothing written";
    }
    const CliRun listing = run({"--records", "records", "--versions"});
    EXPECT_EQ(1, listing.status);
    EXPECT_EQ("01.03.09\n"
              "  head: " + at("records/01.03.09/head.s19").string() + "\n"
              "  tail: " + at("records/01.03.09/tail.s19").string() + "\n"
              "  failed its check: " + at("records/01.03.09/tail.s19").string() +
                  ": line 3169: checksum " + damaged.substr(damaged.size() - 4, 2) + " where the record's bytes give " +
                  realTail().substr(realTail().size() - 4, 2) + "\n"
              "01.04.02\n"
              "  head: " + at("records/01.04.02/head.s19").string() + "\n"
              "  tail: " + at("records/01.04.02/tail.s19").string() + "\n"
              "  failed its check: " + at("records/01.04.02/tail.s19").string() + ": missing, while the other set of the version is installed\n"
              "01.04.03\n"
              "  head: none\n"
              "  tail: none\n"
              "  failed its check: " + at("records").string() + " holds no record sets for 01.04.03 (no folder " +
                  at("records/01.04.03").string() + ")\n",
              listing.out);
}

// Catches an import that installs other sets than those a file was made with, one that accepts a
// damaged file or a placeholder file (which would silence the warning), and one that leaves a
// head and a tail of different origins.
TEST_F(RecordCommandsTest, ImportTakesTheSetsOutOfAWrittenFile)
{
    const std::string written = convertWithRealSets(sampleDump(33));
    writeBytes(at("lf.s19"), [&] {
        std::string text = written;
        for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;)
            text.erase(i, 1);
        return text;
    }());
    std::string damaged = written;
    char& digit = damaged[damaged.find("S113") + 10]; // a data digit of the first head record
    digit = digit == '0' ? '1' : '0';
    writeBytes(at("damaged.s19"), damaged);
    writeBytes(at("short.s19"), written.substr(0, written.rfind("S1")));
    writeBytes(at("placeholder.eep"), sampleDump(34));
    ASSERT_EQ(0, run({"--sw", "01.03.09", "placeholder.eep"}).status);
    // Another version's placeholders have the same layout: they must not pass as real either.
    ASSERT_EQ(0, run({"--sw", "01.04.02", "placeholder.eep"}).status);
    std::string blank = written;
    blank.insert(blank.find("S113", 200), "\r\n");
    writeBytes(at("blank.s19"), blank);
    std::string header = written;
    header.insert(header.find("S113", 200), "S00600004844521B\r\n");
    writeBytes(at("header.s19"), header);

    struct Row {
        const char* file;
        int status;
        std::string err; // the start of stderr
    };
    const Row rows[] = {
        {"SW_01.03.09_unit.s19", 0, ""},
        {"lf.s19", 0, ""},
        {"damaged.s19", 1, "ravconv-cli: damaged.s19: line 1: checksum "},
        {"short.s19", 1, "ravconv-cli: short.s19: 3829 records where a file written for 01.03.09 has 3830"},
        {"SW_01.03.09_placeholder.s19", 1,
         "ravconv-cli: SW_01.03.09_placeholder.s19: written with the built-in placeholder sets"},
        {"SW_01.04.02_placeholder.s19", 1,
         "ravconv-cli: SW_01.04.02_placeholder.s19: written with the built-in placeholder sets"},
        {"blank.s19", 1, "ravconv-cli: blank.s19: line 6: not an S1 record"},
        {"header.s19", 1, "ravconv-cli: header.s19: line 6: not an S1 record"},
        {"missing.s19", 1, "ravconv-cli: missing.s19: not found"},
        {".", 1, "ravconv-cli: .: is a folder"},
    };
    for (const auto& row : rows) {
        fs::remove_all(at("imported"));
        const CliRun result = run({"--import-records", "--records", "imported", "--sw", "01.03.09", row.file});
        EXPECT_EQ(row.status, result.status) << row.file << ": " << result.err;
        EXPECT_EQ(0u, result.err.find(row.err)) << row.file << ": " << result.err;
        if (row.status != 0) {
            EXPECT_FALSE(fs::exists(at("imported/01.03.09"))) << row.file;
            continue;
        }
        const fs::path head = at("imported/01.03.09/head.s19"), tail = at("imported/01.03.09/tail.s19");
        EXPECT_EQ(head.string() + "\n" + tail.string() + "\n", result.out);
        EXPECT_EQ(realHead(), readFile(head)) << row.file;
        EXPECT_EQ(realTail(), readFile(tail)) << row.file;
    }

    // A set file that is a link may be another version's: the import replaces neither.
    const std::string otherHead = alteredRecordSet(realHead());
    installRecordSets(at("imported"), "01.04.02", otherHead, realTail());
    fs::create_directories(at("imported/01.03.09"));
    fs::create_symlink("../01.04.02/head.s19", at("imported/01.03.09/head.s19"));
    const CliRun linked = run({"--import-records", "--records", "imported", "--sw", "01.03.09", "SW_01.03.09_unit.s19"});
    EXPECT_EQ(1, linked.status);
    EXPECT_EQ("ravconv-cli: " + at("imported/01.03.09/head.s19").string() +
                  ": is a symbolic link; an import replaces only the version's own files: remove the link first\n",
              linked.err);
    EXPECT_EQ(otherHead, readFile(at("imported/01.04.02/head.s19")));
    EXPECT_FALSE(fs::exists(at("imported/01.03.09/tail.s19")));
}

// Catches a check that passes a file with a changed byte (its checksum made right), a wrong
// checksum or another version's records, or that points at the wrong place.
TEST_F(RecordCommandsTest, CheckFindsTheFirstDifference)
{
    const std::string dump = sampleDump(35);
    const std::string written = convertWithRealSets(dump);
    const auto lineOf = [&](int number) {
        std::size_t start = 0;
        for (int i = 1; i < number; ++i)
            start = written.find("\r\n", start) + 2;
        return written.substr(start, written.find("\r\n", start) - start);
    };
    const auto replaced = [&](int number, const std::string& line) {
        std::string text = written;
        const std::string old = lineOf(number);
        return text.replace(text.find(old), old.size(), line);
    };
    // Record 0 of the dump with one data byte changed and its checksum made right.
    std::string changedRecord = alteredRecordSet(lineOf(150));
    writeBytes(at("exact.s19"), written);
    writeBytes(at("changed.s19"), replaced(150, changedRecord));
    writeBytes(at("checksum.s19"), replaced(700, lineOf(700).substr(0, 40) + (lineOf(700).substr(40) == "00" ? "01" : "00")));
    writeBytes(at("other.dump"), sampleDump(36));
    writeBytes(at("truncated.s19"), written.substr(0, written.size() - 2));
    std::string lf = written;
    for (std::size_t i; (i = lf.find("\r\n")) != std::string::npos;)
        lf.erase(i, 1);
    writeBytes(at("lf.s19"), lf);

    struct Row {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Row rows[] = {
        {{"exact.s19", "unit.eep"}, 0, ""},
        {{"exact.s19"}, 0, ""},
        {{"changed.s19"}, 0, ""}, // without the dump the data cannot be known
        {{"changed.s19", "unit.eep"}, 1,
         "changed.s19: line 150, address 19FC: expected " + lineOf(150) + ", found " + changedRecord + "\n"},
        {{"exact.s19", "other.dump"}, 1, "exact.s19: line 150, address 19FC: expected "},
        {{"checksum.s19"}, 1, "checksum.s19: line 700, address 3C5C: expected " + lineOf(700) + ", found "},
        {{"truncated.s19"}, 1, "truncated.s19: line 3830, address FFFC: expected " + lineOf(3830) + ", found " +
                                   lineOf(3830) + " (without CR LF)\n"},
        {{"lf.s19"}, 1, "lf.s19: its lines end in LF, where a written file ends them in CR LF\n"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args{"--records", "records", "--check", "--sw", "01.03.09"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        const CliRun result = run(args);
        EXPECT_EQ(row.status, result.status) << row.args[0] << ": " << result.err;
        if (row.status == 0) {
            EXPECT_EQ(0u, result.out.find(row.args[0] + ": holds for 01.03.09")) << result.out;
            continue;
        }
        EXPECT_EQ(0u, result.err.find("ravconv-cli: " + row.err)) << result.err;
    }
    // The last look before a controller: a file that holds exactly what the placeholders give fails.
    writeBytes(at("unit.eep"), dump);
    ASSERT_EQ(0, run({"--sw", "01.04.03", "unit.eep"}).status);
    const CliRun placeholder = run({"--check", "--sw", "01.04.03", "SW_01.04.03_unit.s19", "unit.eep"});
    EXPECT_EQ(1, placeholder.status);
    EXPECT_NE(std::string::npos, placeholder.err.find("SW_01.04.03_unit.s19: its head and tail are the built-in placeholder sets of 01.04.03"))
        << placeholder.err;
    installRecordSets(at("records"), "01.04.02", alteredRecordSet(realHead()), alteredRecordSet(realTail()));
    const CliRun wrongVersion = run({"--records", "records", "--check", "--sw", "01.04.02", "exact.s19"});
    EXPECT_EQ(1, wrongVersion.status);
    EXPECT_EQ(0u, wrongVersion.err.find("ravconv-cli: exact.s19: line 1, address 1080: expected ")) << wrongVersion.err;
}

} // namespace
