// Record sets installed as files: the check that keeps a damaged or misplaced set out of every
// output, the built-in form the schema receives, and the search order of the folders.

#include "base/record_sets.h"
#include "base/resources.h"
#include "tests/support/scratch_folder.h"

#include "tests/support/installed_sets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds inputs from the built-in head and tail record texts and checks how installed record sets
// are judged and found. In the first test each text is split into lines, then rejoined with other
// line ends or altered, and the check must report the expected fault at the expected line or give
// back the exact built-in text. The fixture tests write sets into scratch folders, in a row order
// where each step builds on the files the previous rows left, and read the result that loading
// reports. The last test sets environment variables under a guard that restores them, then checks
// the folder list.
std::vector<std::string> linesOf(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 2);
    }
    return lines;
}

// The line end goes between lines, and after the last one only when finalBreak is set: {"a","b"}
// with "\n" and true gives "a\nb\n", and with false gives "a\nb".
std::string joinLines(const std::vector<std::string>& lines, const char* lineEnd, bool finalBreak)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += lineEnd;
        text += lines[i];
    }
    return finalBreak ? text + lineEnd : text;
}

// The record with its checksum made right again after a change of its bytes.
std::string withChecksum(std::string line)
{
    // Adds each byte pair after the two-character type up to the old checksum, which the bound i +
    // 2 < size leaves out, and appends the ones' complement of the low byte. For "S1030000FC" the
    // pairs are 03, 00 and 00, the sum is 3, and ~3 & 0xFF gives FC.
    unsigned sum = 0;
    for (std::size_t i = 2; i + 2 < line.size(); i += 2)
        sum += static_cast<unsigned>(std::stoul(line.substr(i, 2), nullptr, 16));
    // Room for two hex digits and the terminating zero that snprintf writes.
    char checksum[3];
    std::snprintf(checksum, sizeof checksum, "%02X", ~sum & 0xFFu);
    return line.substr(0, line.size() - 2) + checksum;
}

// Read when first asked for: the embedded texts make themselves known while the program starts,
// in an order that no other start-up work may count on.
const std::string& builtInHead()
{
    static const std::string text(loadTextResource("Str1"));
    return text;
}
const std::string& builtInTail()
{
    static const std::string text(loadTextResource("Str2"));
    return text;
}

struct CheckCase {
    const char* what;
    RecordSetPart part;
    // Builds the text under test from the built-in lines, which are passed by value so each case
    // may change its own copy.
    std::function<std::string(std::vector<std::string>)> text; // from the set's lines
    int faultLine;                                                // -1: passes
    // A piece of text the fault message must contain, not the whole message.
    const char* fault;
};

// Catches a damaged set that passes (it would go into every output unseen), a good set written
// with other line ends or lower case that fails, and a fault reported at the wrong line.
TEST(InstalledRecordSet, CheckFindsEachKindOfFault)
{
    using Lines = std::vector<std::string>;
    const CheckCase cases[] = {
        {"head, CR LF, no final break", RecordSetPart::head, [](Lines l) { return joinLines(l, "\r\n", false); }, -1, ""},
        {"head, LF and a final break", RecordSetPart::head, [](Lines l) { return joinLines(l, "\n", true); }, -1, ""},
        {"tail, CR LF and a final break", RecordSetPart::tail, [](Lines l) { return joinLines(l, "\r\n", true); }, -1, ""},
        {"tail, LF, no final break", RecordSetPart::tail, [](Lines l) { return joinLines(l, "\n", false); }, -1, ""},
        {"head in lower case", RecordSetPart::head,
         [](Lines l) {
             // Starts at index 2 so the record type "S1" keeps its capital S and only the hex
             // digits become lower case.
             for (auto& line : l)
                 for (std::size_t i = 2; i < line.size(); ++i)
                     line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
             return joinLines(l, "\r\n", false);
         },
         -1, ""},
        {"a wrong checksum", RecordSetPart::head,
         [](Lines l) { l[4].back() = l[4].back() == '0' ? '1' : '0'; return joinLines(l, "\r\n", false); }, 5, "checksum"},
        {"a character that is no digit", RecordSetPart::tail,
         [](Lines l) { l[2][12] = 'G'; return joinLines(l, "\r\n", true); }, 3, "no hexadecimal digit at column 13"},
        {"a record missing", RecordSetPart::head,
         [](Lines l) { l.pop_back(); return joinLines(l, "\r\n", false); }, 0, "148 records where a head set has 149"},
        {"a record too many", RecordSetPart::tail,
         [](Lines l) { l.push_back(l.back()); return joinLines(l, "\r\n", true); }, 3170, "more than the 3169 records"},
        {"two records swapped", RecordSetPart::head,
         [](Lines l) { std::swap(l[10], l[11]); return joinLines(l, "\r\n", false); }, 11, "address 1130 where 1120 belongs"},
        {"the gap of the head closed", RecordSetPart::head,
         [](Lines l) { l[120] = withChecksum(l[120].substr(0, 4) + "1800" + l[120].substr(8)); return joinLines(l, "\r\n", false); },
         121, "address 1800 where 182C belongs"},
        {"a short last tail record cut", RecordSetPart::tail,
         [](Lines l) { l.back() = withChecksum("S105FFFC" + l.back().substr(8, 4) + "00"); return joinLines(l, "\r\n", true); },
         3169, "byte count 05 where 07 belongs"},
        {"a byte count that does not fit the record", RecordSetPart::head,
         [](Lines l) { l[0] = "S112" + l[0].substr(4); return joinLines(l, "\r\n", false); }, 1, "byte count 12 in a record of 19 bytes"},
        {"an empty line", RecordSetPart::head,
         [](Lines l) { l.insert(l.begin() + 7, ""); return joinLines(l, "\r\n", false); }, 8, "not an S1 record"},
        {"an S9 record", RecordSetPart::tail,
         [](Lines l) { l[0][1] = '9'; return joinLines(l, "\r\n", true); }, 1, "not an S1 record"},
        {"a blank behind a record", RecordSetPart::head,
         [](Lines l) { l[2] += " "; return joinLines(l, "\r\n", false); }, 3, "a record of 43 characters"},
        {"a head given as a tail", RecordSetPart::tail, [](Lines l) { return joinLines(l, "\r\n", false); }, 1, "address 1080 where 39FC belongs"},
    };
    for (const auto& c : cases) {
        // This case checks the tail part but feeds it head lines, so it can only fail on the
        // address of the first record.
        const bool headLines = c.part == RecordSetPart::head || std::string_view(c.what) == "a head given as a tail";
        const std::string& source = headLines ? builtInHead() : builtInTail();
        // Seeded with a marker so that a failed check can be shown to leave the form alone. A
        // passing check must overwrite it with the built-in text, whatever the line ends or letter
        // case of the input.
        std::string form = "untouched";
        const auto fault = checkRecordSet(c.text(linesOf(source)), c.part, form);
        if (c.faultLine < 0) {
            // gtest evaluates the streamed message only when the expectation fails, so fault->what
            // is read only when a fault is present.
            EXPECT_FALSE(fault) << c.what << ": " << fault->what;
            EXPECT_TRUE(form == source) << c.what << ": not the built-in form";
            continue;
        }
        // ASSERT ends the test on an empty result, so the lines below never dereference an empty
        // fault.
        ASSERT_TRUE(fault) << c.what;
        EXPECT_EQ(c.faultLine, fault->line) << c.what;
        EXPECT_NE(std::string::npos, fault->what.find(c.fault)) << c.what << ": " << fault->what;
        EXPECT_EQ("untouched", form) << c.what;
    }
}

class InstalledSetsTest : public ::testing::Test {
protected:
    // Creates the version folder as needed and writes in binary mode, so the line ends in text
    // reach the file unchanged.
    void install(const fs::path& folder, const char* number, const char* file, const std::string& text)
    {
        fs::create_directories(folder / number);
        std::ofstream(folder / number / file, std::ios::binary) << text;
    }

    ScratchFolder scratch;
    // Declared after scratch because members are initialised in declaration order, so scratch
    // exists before its path is read.
    const fs::path root = scratch.path();
};

// Catches a search that takes the wrong folder, a half-installed or damaged version that falls
// back to the placeholders unseen, and sets that reach the schema in another form than the
// built-in one.
TEST_F(InstalledSetsTest, TheFirstFolderHoldingTheVersionWins)
{
    const SoftwareVersion& v = *findVersion("01.03.09");
    const fs::path first = root / "first", second = root / "second";
    // The rows expect these sets, not the built-in texts, to be returned as real sets.
    const std::string realHead = alteredRecordSet(builtInHead()), realTail = alteredRecordSet(builtInTail());
    // LF copies go to the second folder, and the row still expects realHead and realTail back, so
    // loading must return the sets in the built-in form.
    const std::string lfHead = joinLines(linesOf(realHead), "\n", true);
    const std::string lfTail = joinLines(linesOf(realTail), "\n", false);
    enum class Sets { placeholder, real };
    struct Row {
        const char* what;
        std::function<void()> setUp;
        const char* from;    // "", "first" or "second": where the sets come from
        const char* failure; // part of the failure, or empty
        Sets sets = Sets::real;
    };
    // The rows share the two folders and run in order. "in both folders" finds the second folder's
    // sets still there, and the failure rows start from the head and tail that earlier rows left
    // in the first folder.
    const Row rows[] = {
        {"nothing installed", [] {}, "", "", Sets::placeholder},
        {"another version only", [&] { install(first, "01.04.02", "head.s19", realHead); }, "", "", Sets::placeholder},
        {"in the second folder", [&] { install(second, "01.03.09", "head.s19", lfHead); install(second, "01.03.09", "tail.s19", lfTail); },
         "second", ""},
        {"in both folders", [&] { install(first, "01.03.09", "head.s19", realHead); install(first, "01.03.09", "tail.s19", realTail); },
         "first", ""},
        {"a copy of the placeholder head", [&] { install(first, "01.03.09", "head.s19", builtInHead()); }, "first", "",
         Sets::placeholder},
        {"another version's placeholder tail", [&] {
             install(first, "01.03.09", "head.s19", realHead);
             install(first, "01.03.09", "tail.s19", std::string(loadTextResource("Str5")));
         }, "first", "", Sets::placeholder},
        {"a head without its tail", [&] { install(first, "01.03.09", "tail.s19", realTail); fs::remove(first / "01.03.09" / "tail.s19"); },
         "first", "tail.s19: missing"},
        {"a damaged tail", [&] { install(first, "01.03.09", "tail.s19", realTail.substr(0, realTail.size() - 5)); },
         "first", "tail.s19: line 3169: "},
        {"a folder as the tail", [&] { fs::remove(first / "01.03.09" / "tail.s19"); fs::create_directory(first / "01.03.09" / "tail.s19"); },
         "first", "tail.s19: is a folder"},
        {"an empty version folder", [&] { fs::remove_all(first / "01.03.09"); fs::create_directory(first / "01.03.09"); },
         "first", "01.03.09: holds neither head.s19 nor tail.s19"},
    };
    for (const auto& row : rows) {
        row.setUp();
        const VersionRecords records = loadVersionRecords(v, {first, second});
        const std::string from = row.from;
        // A non-empty failure string marks a row that must fail.
        if (*row.failure) {
            EXPECT_NE(std::string::npos, records.failure.find(row.failure)) << row.what << ": " << records.failure;
            // The message must start with the version folder inside the folder that was searched,
            // so the user sees which files are meant.
            EXPECT_EQ(0u, records.failure.find((root / from / "01.03.09").string())) << row.what << ": names the file";
            // A failure must give no sets at all and must not be taken for a placeholder either.
            EXPECT_TRUE(records.head.empty() && records.tail.empty()) << row.what << ": no placeholder instead";
            EXPECT_FALSE(records.placeholder()) << row.what;
            continue;
        }
        EXPECT_EQ(row.sets == Sets::placeholder, records.placeholder()) << row.what;
        EXPECT_EQ("", records.failure) << row.what;
        if (row.sets == Sets::real) {
            EXPECT_EQ(realHead, records.head.view()) << row.what;
            EXPECT_EQ(realTail, records.tail.view()) << row.what;
        }
        // headFile stays empty when no folder held the version. When a folder did, it points at
        // head.s19 there, even when that head turned out to be a placeholder.
        EXPECT_EQ(from.empty() ? fs::path() : root / from / "01.03.09" / "head.s19", records.headFile) << row.what;
    }
}

// Catches a folder that cannot be looked into being passed over as if it held nothing, so that a
// set further down the search order, or a placeholder, is used without a word.
TEST_F(InstalledSetsTest, OnlyAFolderThatIsNotThereMovesTheSearchOn)
{
    const SoftwareVersion& v = *findVersion("01.03.09");
    const fs::path first = root / "first", second = root / "second";
    // The second folder holds valid sets for every row, so a row that passes can only have got
    // them by moving on from the first folder.
    installRecordSets(second, "01.03.09", alteredRecordSet(builtInHead()), alteredRecordSet(builtInTail()));
    struct Row {
        const char* what;
        std::function<void()> setUp;
        fs::path named;      // the folder the user gave, or empty
        std::string failure; // part of the failure, or empty for the second folder's sets
    };
    // The rows run in order on one first folder. It is absent at the start, then holds only
    // another version, then a file, then a broken link, and at last the folder itself is a file.
    // Only an unnamed folder that is absent lets the search reach the second folder.
    const Row rows[] = {
        {"the first folder is not there", [] {}, {}, ""},
        {"a named folder that is not there", [] {}, first,
         first.string() + " holds no record sets for 01.03.09"},
        {"a named folder without the version", [&] { fs::create_directories(first / "01.04.02"); }, first,
         "holds no record sets for 01.03.09 (no folder " + (first / "01.03.09").string() + ")"},
        {"a version entry that is a file", [&] { std::ofstream(first / "01.03.09") << "x"; }, {},
         (first / "01.03.09").string() + ": is not a folder"},
        {"a broken link as the version folder", [&] { fs::remove(first / "01.03.09"); fs::create_symlink("nowhere", first / "01.03.09"); },
         {}, (first / "01.03.09").string() + ": No such file or directory"},
        {"a file where the folder of sets should be", [&] { fs::remove_all(first); std::ofstream(first) << "x"; }, {},
         "cannot look for " + (first / "01.03.09").string() + ": Not a directory"},
    };
    for (const auto& row : rows) {
        row.setUp();
        // The third argument is a folder named by the user; its absence is an error and does not
        // move the search on.
        const VersionRecords records = loadVersionRecords(v, {first, second}, row.named);
        if (row.failure.empty()) {
            EXPECT_EQ("", records.failure) << row.what;
            EXPECT_EQ(second / "01.03.09" / "head.s19", records.headFile) << row.what;
        } else {
            EXPECT_NE(std::string::npos, records.failure.find(row.failure)) << row.what << ": " << records.failure;
            // An error must not be covered by a placeholder.
            EXPECT_FALSE(records.placeholder()) << row.what;
        }
    }
}

// Sets environment variables for one test and restores them afterwards.
class EnvironmentGuard {
public:
    // Saves each current value, with nullopt for an unset variable so it can be told apart from
    // one set to an empty string.
    explicit EnvironmentGuard(std::vector<const char*> names)
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Puts back each saved value and removes the variables that were unset before.
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

private:
    // Keeps the name pointers as given, so they must outlive the guard; the literals used here do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Catches a search order that lets the machine's folders win over the user's, or --records lose.
TEST(RecordFolders, ComeInTheDocumentedOrder)
{
    // Created before any setenv, so the values saved are the ones from before the test.
    EnvironmentGuard guard({"XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME"});
    ::setenv("XDG_DATA_HOME", "/home/u/data", 1);
    ::setenv("XDG_DATA_DIRS", "/opt/share:relative/ignored::/usr/share", 1);
    // The relative entry and the empty entry of XDG_DATA_DIRS are dropped, and each remaining
    // folder gets ravconv/records appended, after the given folder and the user's data folder.
    EXPECT_EQ((std::vector<fs::path>{"/given", "/home/u/data/ravconv/records", "/opt/share/ravconv/records",
                                     "/usr/share/ravconv/records"}),
              recordFolders("/given"));
    ::unsetenv("XDG_DATA_DIRS");
    ::setenv("XDG_DATA_HOME", "", 1);
    ::setenv("HOME", "/home/v", 1);
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME/.local/share. The unset
    // XDG_DATA_DIRS gives /usr/local/share and /usr/share, and an empty given folder adds no
    // entry.
    EXPECT_EQ((std::vector<fs::path>{"/home/v/.local/share/ravconv/records", "/usr/local/share/ravconv/records",
                                     "/usr/share/ravconv/records"}),
              recordFolders(""));
}

} // namespace
