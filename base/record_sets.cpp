/*
 * Finds, reads and checks the head and tail record sets each software version is converted with,
 * and falls back to the built-in placeholders when no folder holds them. recordFolders lists where
 * to look: the named folder first, then the user's data folder, then the system data folders.
 * loadVersionRecords takes the first of these that holds a folder named after the version and
 * loads head.s19 and tail.s19 from it through checkRecordSet. checkRecordSet parses each S1 line
 * with readRecord and compares its count and address with the fixed layout. A set that passes is
 * kept in a built-in form, with uppercase digits and CRLF line ends, so it can be compared with
 * the placeholders.
 */
#include "base/record_sets.h"

#include "base/resources.h"
#include "base/system_calls.h"
#include "base/whole_file.h"

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
// A record set is a few hundred kilobytes at most; a larger file is not one.
constexpr std::size_t largestSetFile = 1u << 20;

// The layout of the built-in sets: where each set starts and how many records it has. The head
// leaves out 0x1800..0x181B: its records jump from 0x17F0 to 0x182C.
constexpr unsigned headFirst = 0x1080, headGapFrom = 0x17F0, headGapTo = 0x182C, headRecords = headRecordCount;
constexpr unsigned tailFirst = 0x39FC, tailRecords = tailRecordCount;

// The two fields a set's layout is checked against; readRecord leaves both at 0 when it fails
// before the digits are read.
struct Record {
    unsigned count = 0;
    unsigned address = 0;
};

// Parses one S1 line into bytes: the count, a two-byte address (high byte first), the data and the
// checksum. Answers the problem text, or nothing when the line is sound.
std::optional<std::string> readRecord(std::string_view line, Record& record)
{
    if (line.size() < 2 || line[0] != 'S' || line[1] != '1')
        return "not an S1 record";
    // Ten characters is the least a line can have: "S1", the count, two address bytes and the
    // checksum, two digits each. An odd length would split a byte.
    if (line.size() < 10 || line.size() % 2 != 0)
        return "a record of " + std::to_string(line.size()) + " characters";
    std::vector<unsigned> bytes;
    for (std::size_t i = 2; i < line.size(); i += 2) {
        const int high = hexDigitValue(line[i]), low = hexDigitValue(line[i + 1]);
        // Columns count from 1, so a bad high digit at index i is column i + 1 and a bad low digit
        // is column i + 2; a G at index 2 is reported as column 3.
        if (high < 0 || low < 0)
            return "a character that is no hexadecimal digit at column " + std::to_string(i + (high < 0 ? 1 : 2));
        bytes.push_back(static_cast<unsigned>(high * 16 + low));
    }
    record.count = bytes[0];
    record.address = bytes[1] << 8 | bytes[2];
    // The count covers the address, data and checksum but not itself, so a line of 20 bytes in all
    // must say 19 (0x13).
    if (record.count + 1 != bytes.size())
        return "byte count " + hexByte(record.count) + " in a record of " + std::to_string(bytes.size() - 1) + " bytes";
    // The checksum is the low byte of the ones' complement of the sum of every byte before it: for
    // 03 00 10 the sum is 0x13 and the checksum 0xEC.
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    if (const unsigned expected = ~sum & 0xFF; bytes.back() != expected)
        return "checksum " + hexByte(bytes.back()) + " where the record's bytes give " + hexByte(expected);
    return std::nullopt;
}

// Each record holds 16 data bytes, so addresses step by 16 from the set's start. Past headGapFrom
// the head skips to headGapTo: head index 119 gives 0x17F0, and index 120 gives 0x1800 - 0x1800 +
// 0x182C = 0x182C.
unsigned expectedAddress(RecordSetPart part, unsigned index)
{
    if (part == RecordSetPart::tail)
        return tailFirst + 16 * index;
    const unsigned address = headFirst + 16 * index;
    return address <= headGapFrom ? address : address - (headGapFrom + 16) + headGapTo;
}

// A count of 0x13 leaves 16 data bytes between the address and the checksum. Only the tail's last
// record has 0x07, which leaves four data bytes.
unsigned expectedCount(RecordSetPart part, unsigned index)
{
    return part == RecordSetPart::tail && index + 1 == tailRecords ? 0x07 : 0x13;
}

// Whether the version folder is there. Only "not there" answers no: any other failure to look
// (a folder that may not be searched, a broken link, a read error) is a failure naming the folder.
std::optional<std::string> lookForVersion(const fs::path& versionFolder, bool& present)
{
    struct stat info {};
    present = false;
    // lstat tells an absent name from a link whose target is gone. Such a link counts as present,
    // and the stat below then fails and names the folder.
    if (sys::lstat(versionFolder.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return "cannot look for " + versionFolder.string() + ": " + std::strerror(errno);
    }
    present = true;
    // stat follows a link, so a link to a folder is accepted.
    if (sys::stat(versionFolder.c_str(), &info) != 0)
        return versionFolder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode))
        return versionFolder.string() + ": is not a folder";
    return std::nullopt;
}

// Reads and checks one installed set; answers the failure text, or empty. `missing` tells
// whether the file is not there at all.
std::string loadSet(const fs::path& file, RecordSetPart part, std::string& builtInForm, bool& missing)
{
    std::string content;
    missing = false;
    if (const auto fault = readWholeFile(file.c_str(), largestSetFile, content)) {
        // Only a read that found no file, with ENOENT, counts as missing. A missing file still
        // answers a text, and loadInstalledSets replaces it when both sets are missing.
        missing = fault->kind == FileReadFault::missing && fault->error == ENOENT;
        return file.string() + ": " + (missing ? "missing, while the other set of the version is installed"
                                               : fault->reason(largestSetFile));
    }
    if (const auto fault = checkRecordSet(content, part, builtInForm))
        return file.string() + (fault->line > 0 ? ": line " + std::to_string(fault->line) : std::string()) + ": " +
               fault->what;
    return {};
}

// The sets of the version folder `folder`, which is there.
void loadInstalledSets(const fs::path& folder, VersionRecords& records)
{
    // The file paths are recorded even when loading fails.
    records.headFile = folder / "head.s19";
    records.tailFile = folder / "tail.s19";
    std::string head, tail;
    bool headMissing = false, tailMissing = false;
    const std::string headFailure = loadSet(records.headFile, RecordSetPart::head, head, headMissing);
    const std::string tailFailure = loadSet(records.tailFile, RecordSetPart::tail, tail, tailMissing);
    // A folder with neither file is named as such. Otherwise the head's failure is reported before
    // the tail's, and a single missing file keeps loadSet's text.
    if (headMissing && tailMissing)
        records.failure = folder.string() + ": holds neither head.s19 nor tail.s19";
    else
        records.failure = !headFailure.empty() ? headFailure : tailFailure;
    // On any failure the sets are left unloaded.
    if (!records.failure.empty())
        return;
    // A copy of the built-in placeholders is no more fit for a controller than the originals.
    records.placeholderSets = isPlaceholderSet(head) || isPlaceholderSet(tail);
    // The built-in forms are kept rather than the file text. isPlaceholderSet therefore compares
    // normalized text, so a copy of a placeholder that differs only in case or line ends is still
    // caught.
    records.head = Str(std::move(head));
    records.tail = Str(std::move(tail));
}

fs::path environmentFolder(const char* name, const fs::path& fallback)
{
    const char* value = std::getenv(name);
    // An unset, empty or relative value is ignored, as desktops do.
    if (value && *value == '/')
        return value;
    return fallback;
}
} // namespace

// Gives two uppercase digits of the low byte; higher bits are dropped, so hexByte(0x1AB) is "AB".
std::string hexByte(unsigned value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xF], digits[value & 0xF]};
}

// Gives four digits of the low 16 bits, high byte first: 0x182C gives "182C".
std::string hexAddress(unsigned address)
{
    return hexByte(address >> 8) + hexByte(address);
}

// Splits at LF and drops a CR before it. A final line end gives no empty last line, but an empty
// line inside is kept: "a\r\n\nb\n" gives "a", "", "b". An empty text gives no lines.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Compares with both sets of every version, so a copy of another version's placeholder counts too.
bool isPlaceholderSet(std::string_view builtInForm)
{
    for (const SoftwareVersion& version : softwareVersions())
        if (builtInForm == loadTextResource(version.headResource) || builtInForm == loadTextResource(version.tailResource))
            return true;
    return false;
}

// Fills byteCount and address even on failure: with 0 when the line failed before its digits were
// read, with the parsed values otherwise.
std::optional<std::string> readS1Record(std::string_view line, unsigned& byteCount, unsigned& address)
{
    Record record;
    auto problem = readRecord(line, record);
    byteCount = record.count;
    address = record.address;
    return problem;
}

// Checks the lines one by one and stops at the first fault. The built-in form is handed out only
// when the whole set passes: digits a-f made uppercase, lines joined by CRLF, and a final CRLF
// only for a tail.
std::optional<RecordSetFault> checkRecordSet(std::string_view text, RecordSetPart part, std::string& builtInForm)
{
    const std::vector<std::string_view> lines = splitLines(text);
    const unsigned wanted = part == RecordSetPart::head ? headRecords : tailRecords;
    std::string form;
    // 44 is the length of a 0x13 record (2 + 2 × 20 characters) plus CRLF.
    form.reserve(lines.size() * 44);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const auto index = static_cast<unsigned>(i);
        // Checked before the record itself is read, so an extra line is reported as one too many
        // even when it is malformed.
        if (index >= wanted)
            return RecordSetFault{lineNumber, "more than the " + std::to_string(wanted) + " records of a set"};
        Record record;
        if (const auto problem = readRecord(lines[i], record))
            return RecordSetFault{lineNumber, *problem};
        if (record.count != expectedCount(part, index))
            return RecordSetFault{lineNumber, "byte count " + hexByte(record.count) + " where " +
                                                  hexByte(expectedCount(part, index)) + " belongs"};
        if (record.address != expectedAddress(part, index))
            return RecordSetFault{lineNumber, "address " + hexAddress(record.address) + " where " +
                                                  hexAddress(expectedAddress(part, index)) + " belongs"};
        if (i > 0)
            form += "\r\n";
        for (const char c : lines[i])
            form += c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (lines.size() < wanted)
        return RecordSetFault{0, std::to_string(lines.size()) + " records where a " +
                                     (part == RecordSetPart::head ? "head" : "tail") + " set has " +
                                     std::to_string(wanted)};
    if (part == RecordSetPart::tail)
        form += "\r\n";
    builtInForm = std::move(form);
    return std::nullopt;
}

// Uses $XDG_DATA_HOME when it is absolute, else $HOME/.local/share when HOME is set and not empty.
// The answer is empty when neither gives a folder.
fs::path userRecordsFolder()
{
    const char* home = std::getenv("HOME");
    const fs::path dataHome = environmentFolder("XDG_DATA_HOME", home && *home ? fs::path(home) / ".local/share" : fs::path());
    return dataHome.empty() ? fs::path() : dataHome / "ravconv/records";
}

// Lists the folders in search order: the named folder made absolute against the current folder,
// then the user's folder, then each absolute entry of $XDG_DATA_DIRS, each of the last two with
// ravconv/records appended. $XDG_DATA_DIRS defaults to /usr/local/share:/usr/share when it is
// unset or empty. Relative entries are skipped and repeats are kept.
std::vector<fs::path> recordFolders(const fs::path& option)
{
    std::vector<fs::path> folders;
    if (!option.empty())
        folders.push_back(option.is_absolute() ? option : fs::path(sys::currentFolder()) / option);
    if (fs::path user = userRecordsFolder(); !user.empty())
        folders.push_back(std::move(user));
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        const std::size_t end = list.find(':');
        const std::string_view entry = list.substr(0, end);
        if (!entry.empty() && entry.front() == '/')
            folders.push_back(fs::path(entry) / "ravconv/records");
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return folders;
}

// The first folder that holds the version's folder wins. A failure to look ends the search with
// that failure rather than trying the next folder.
VersionRecords loadVersionRecords(const SoftwareVersion& version, const std::vector<fs::path>& folders,
                                  const fs::path& namedFolder)
{
    VersionRecords records;
    for (const fs::path& folder : folders) {
        bool present = false;
        if (const auto failure = lookForVersion(folder / version.number, present)) {
            records.failure = *failure;
            return records;
        }
        if (present) {
            loadInstalledSets(folder / version.number, records);
            return records;
        }
        // The user named this folder for the sets: one without the version is a mistake, not a
        // reason to go on to the next folder.
        if (!namedFolder.empty() && folder == namedFolder) {
            records.failure = folder.string() + " holds no record sets for " + std::string(version.number) +
                              " (no folder " + (folder / version.number).string() + ")";
            return records;
        }
    }
    // The built-in sets are shared with the program's own copy, not copied for every version.
    records.head = Str::lasting(loadTextResource(version.headResource));
    records.tail = Str::lasting(loadTextResource(version.tailResource));
    records.placeholderSets = true;
    return records;
}

// The option lives in the session's current RecordSetsOption, so each session has its own.
void setRecordsOption(fs::path folder)
{
    RecordSetsOption::current().folder = std::move(folder);
}

const fs::path& recordsOption()
{
    return RecordSetsOption::current().folder;
}

VersionRecords installedRecords(const SoftwareVersion& version)
{
    const std::vector<fs::path> folders = recordFolders(recordsOption());
    // folders.front() is the option already made absolute, so the comparison in loadVersionRecords
    // matches it even when the option was given as a relative path.
    return loadVersionRecords(version, folders, recordsOption().empty() ? fs::path() : folders.front());
}
