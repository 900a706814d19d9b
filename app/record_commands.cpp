#include "app/record_commands.h"

#include "base/file_output.h"
#include "base/paths.h"
#include "base/resources.h"
#include "base/system_calls.h"
#include "base/whole_file.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <ostream>

namespace fs = std::filesystem;

namespace {
// A written file: 149 head records, 512 converted records, 3169 tail records.
constexpr unsigned convertedRecords = 512;
constexpr unsigned fileRecords = headRecordCount + convertedRecords + tailRecordCount;
constexpr unsigned firstConvertedAddress = 0x19FC;
constexpr std::size_t dumpBytesUsed = 8188;
constexpr std::size_t largestFile = 16u << 20;

// Reads a whole regular file; answers what went wrong, naming the file, or empty.
std::string readFile(const std::string& path, std::size_t limit, std::string& content)
{
    const auto fault = readWholeFile(path.c_str(), limit, content);
    return fault ? path + ": " + fault->reason(limit) : std::string();
}

std::string joined(const std::vector<std::string_view>& lines, std::size_t first, std::size_t count)
{
    std::string text;
    for (std::size_t i = first; i < first + count; ++i)
        (text += lines[i]) += "\r\n";
    return text;
}

// The converted record `k` for a dump, as the converter writes it: four filler bytes, the dump,
// filler after it.
std::string convertedRecord(std::string_view dump, unsigned k)
{
    const unsigned address = firstConvertedAddress + 16 * k;
    unsigned sum = 0x13 + (address >> 8) + (address & 0xFF);
    std::string line = "S113" + hexAddress(address);
    for (unsigned i = 0; i < 16; ++i) {
        const long offset = 16L * k + i - 4;
        const bool inDump = offset >= 0 && static_cast<std::size_t>(offset) < std::min(dump.size(), dumpBytesUsed);
        const unsigned byte = inDump ? static_cast<unsigned char>(dump[static_cast<std::size_t>(offset)]) : 0xFFu;
        sum += byte;
        line += hexByte(byte);
    }
    return line + hexByte(~sum);
}

// Checks the converted records' form, checksums and layout; answers the first fault, or empty.
std::string convertedFault(const std::vector<std::string_view>& lines, std::size_t first)
{
    for (unsigned k = 0; k < convertedRecords; ++k) {
        const std::string_view line = lines[first + k];
        const std::string where = "line " + std::to_string(first + k + 1) + ": ";
        unsigned count = 0, address = 0;
        if (const auto problem = readS1Record(line, count, address))
            return where + *problem;
        if (count != 0x13 || address != firstConvertedAddress + 16 * k)
            return where + "a record of " + std::to_string(count) + " bytes at " + hexAddress(address) +
                   " where one of 19 bytes at " + hexAddress(firstConvertedAddress + 16 * k) + " belongs";
    }
    return {};
}

// What a set file holds now: its content, or none when it is not there.
std::optional<std::string> currentContent(const fs::path& file, std::string& failure)
{
    std::string content;
    const auto fault = readWholeFile(file.c_str(), largestFile, content);
    if (!fault)
        return content;
    if (fault->kind != FileReadFault::missing || fault->error != ENOENT)
        failure = file.string() + ": " + fault->reason(largestFile);
    return std::nullopt;
}

// Puts a set file back as it was before the import: its old content, or no file.
bool restore(const fs::path& file, const std::optional<std::string>& previous)
{
    if (previous)
        return writeFileAtomically(file.string(), *previous).empty();
    return sys::unlink(file.c_str()) == 0 || errno == ENOENT;
}

// Installs a head and a tail that belong together. Two files cannot be replaced in one step: when
// the tail cannot be saved, the head goes back to what it was, so that a head and a tail of
// different origins never convert together. If even that fails, the head is removed, so that the
// version fails its check until it is imported again, and the message says so.
std::string installPair(const fs::path& headPath, const std::string& head, const fs::path& tailPath,
                        const std::string& tail)
{
    // A save writes through a link, into a file that may belong to another version: the sets of
    // a version are replaced as its own files only.
    for (const fs::path& file : {headPath, tailPath}) {
        struct stat info {};
        if (sys::lstat(file.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return "cannot look at " + file.string() + ": " + std::strerror(errno);
        } else if (S_ISLNK(info.st_mode)) {
            return file.string() + ": is a symbolic link; an import replaces only the version's own files: remove the link first";
        }
    }
    std::string failure;
    const std::optional<std::string> previousHead = currentContent(headPath, failure);
    if (failure.empty())
        (void)currentContent(tailPath, failure);
    if (!failure.empty())
        return failure;
    if (std::string problem = writeFileAtomically(headPath.string(), head); !problem.empty()) {
        // A head written but not made durable is in place: it must not stay beside the old tail.
        std::string check;
        const auto now = currentContent(headPath, check);
        if (now && *now == head && (!previousHead || *previousHead != head) && !restore(headPath, previousHead))
            return problem + "; " + headPath.string() + " may not belong to " + tailPath.string() +
                   ": import the sets again";
        return problem;
    }
    std::string problem = writeFileAtomically(tailPath.string(), tail);
    if (problem.empty())
        return {};
    std::string check;
    if (const auto now = currentContent(tailPath, check); now && *now == tail)
        return problem; // both are new: they belong together, only not yet durable
    if (restore(headPath, previousHead))
        return problem;
    if (sys::unlink(headPath.c_str()) == 0)
        return problem + "; " + headPath.string() + " was removed, so that it does not convert with another tail: import the sets again";
    return problem + "; " + headPath.string() + " does not belong to " + tailPath.string() + ": import the sets again";
}

std::string setFault(const fs::path& file, std::size_t firstLine, const RecordSetFault& fault)
{
    return file.string() + (fault.line > 0 ? ": line " + std::to_string(firstLine + static_cast<std::size_t>(fault.line)) : "") +
           ": " + fault.what;
}
} // namespace

int listVersions(std::ostream& out, std::ostream& err)
{
    int status = 0;
    for (const SoftwareVersion& version : softwareVersions()) {
        const VersionRecords records = installedRecords(version);
        const char* copy = records.placeholder() ? " (a copy of the built-in placeholder)" : "";
        // Sets that cannot be used come from nowhere: the placeholders never stand in for them.
        const char* builtIn = records.failure.empty() ? "built-in placeholder" : "none";
        out << version.number << "\n";
        out << "  head: " << (records.headFile.empty() ? builtIn : records.headFile.string() + copy) << "\n";
        out << "  tail: " << (records.tailFile.empty() ? builtIn : records.tailFile.string() + copy) << "\n";
        if (!records.failure.empty()) {
            out << "  failed its check: " << records.failure << "\n";
            err << "ravconv-cli: the record sets of " << version.number << " cannot be used: " << records.failure << "\n";
            status = 1;
        }
    }
    return status;
}

fs::path importFolder(const fs::path& recordsOption)
{
    if (recordsOption.empty() || recordsOption.is_absolute())
        return recordsOption.empty() ? userRecordsFolder() : recordsOption;
    const std::string start = sys::currentFolder();
    return start.empty() ? recordsOption : fs::path(start) / recordsOption;
}

int importRecordSets(const SoftwareVersion& version, const std::string& file, const fs::path& folder,
                     std::ostream& out, std::ostream& err)
{
    std::string content;
    if (const std::string problem = readFile(file, largestFile, content); !problem.empty()) {
        err << "ravconv-cli: " << problem << "\n";
        return 1;
    }
    const std::vector<std::string_view> lines = splitLines(content);
    // A line that is no record (a blank line, an S0 header) is named before the records are counted.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        unsigned count = 0, address = 0;
        if (const auto problem = readS1Record(lines[i], count, address)) {
            err << "ravconv-cli: " << file << ": line " << i + 1 << ": " << *problem << "\n";
            return 1;
        }
    }
    if (lines.size() != fileRecords) {
        err << "ravconv-cli: " << file << ": " << lines.size() << " records where a file written for "
            << version.number << " has " << fileRecords << " (" << headRecordCount << " head, " << convertedRecords
            << " converted, " << tailRecordCount << " tail)\n";
        return 1;
    }
    std::string head, tail;
    std::string fault;
    if (const auto headFault = checkRecordSet(joined(lines, 0, headRecordCount), RecordSetPart::head, head))
        fault = setFault(file, 0, *headFault);
    else if (const std::string converted = convertedFault(lines, headRecordCount); !converted.empty())
        fault = file + ": " + converted;
    else if (const auto tailFault = checkRecordSet(joined(lines, headRecordCount + convertedRecords, tailRecordCount),
                                                   RecordSetPart::tail, tail))
        fault = setFault(file, headRecordCount + convertedRecords, *tailFault);
    else if (isPlaceholderSet(head) || isPlaceholderSet(tail))
        fault = file + ": written with the built-in placeholder sets, not with a controller's real ones";
    if (!fault.empty()) {
        err << "ravconv-cli: " << fault << "\n";
        return 1;
    }

    if (folder.empty()) {
        err << "ravconv-cli: no folder for the record sets: set HOME or XDG_DATA_HOME, or give --records DIR\n";
        return 1;
    }
    // The folders an import makes go again when it fails: an empty version folder would fail
    // every later conversion of the version, where the placeholders at least warned.
    std::vector<fs::path> made;
    const fs::path target = folder / version.number;
    std::string problem = makeFolders(target, &made);
    if (problem.empty())
        problem = installPair(target / "head.s19", head, target / "tail.s19", tail);
    if (!problem.empty()) {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if (sys::rmdir(it->c_str()) != 0 && errno != ENOENT) {
                problem += "; the folder " + it->string() + " it made is left: " + std::strerror(errno);
                break;
            }
        err << "ravconv-cli: " << problem << "\n";
        return 1;
    }
    out << (target / "head.s19").string() << "\n" << (target / "tail.s19").string() << "\n";
    return 0;
}

int checkWrittenFile(const SoftwareVersion& version, const std::string& file, const std::string& dump,
                     std::ostream& out, std::ostream& err)
{
    const VersionRecords records = installedRecords(version);
    if (!records.failure.empty()) {
        err << "ravconv-cli: cannot use the record sets of " << version.number << ": " << records.failure << "\n";
        return 1;
    }
    std::string content, dumpBytes;
    std::string problem = readFile(file, largestFile, content);
    if (problem.empty() && !dump.empty())
        problem = readFile(dump, largestFile, dumpBytes);
    if (!problem.empty()) {
        err << "ravconv-cli: " << problem << "\n";
        return 1;
    }

    // The records the file must hold, where they are known: the head, the converted records when
    // the dump is given, the tail.
    std::vector<std::string> expected;
    expected.reserve(fileRecords);
    for (const std::string_view line : splitLines(records.head))
        expected.emplace_back(line);
    for (unsigned k = 0; k < convertedRecords; ++k)
        expected.push_back(dump.empty() ? std::string() : convertedRecord(dumpBytes, k));
    for (const std::string_view line : splitLines(records.tail))
        expected.emplace_back(line);

    // The first difference: the line, the address the record belongs at, what belongs there and
    // what the file holds instead.
    const auto differs = [&](std::size_t index, std::string_view found) {
        err << "ravconv-cli: " << file << ": line " << index + 1;
        if (index >= fileRecords) {
            err << ": expected the end of the file, found " << found << "\n";
            return 1;
        }
        const bool converted = index >= headRecordCount && index < headRecordCount + convertedRecords;
        const std::string address =
            converted ? hexAddress(firstConvertedAddress + 16 * static_cast<unsigned>(index - headRecordCount))
                      : expected[index].substr(4, 4);
        err << ", address " << address << ": expected "
            << (expected[index].empty() ? "a record of 19 bytes at " + address : expected[index]) << ", found "
            << (found.empty() ? "the end of the file" : found) << "\n";
        return 1;
    };
    // A copy whose line ends were changed is named once, not shown line by line.
    if (content.find("\r\n") == std::string::npos && content.find('\n') != std::string::npos) {
        err << "ravconv-cli: " << file << ": its lines end in LF, where a written file ends them in CR LF\n";
        return 1;
    }
    std::string_view rest = content;
    for (std::size_t index = 0; index < fileRecords; ++index) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos)
            return differs(index, line.empty() ? line : std::string(line) + " (without CR LF)");
        rest.remove_prefix(end + 2);
        unsigned count = 0, address = 0;
        if (const auto fault = readS1Record(line, count, address))
            return differs(index, std::string(line) + " (" + *fault + ")");
        const bool matches = !expected[index].empty()
                                 ? line == expected[index]
                                 : count == 0x13 && address == firstConvertedAddress + 16 * (index - headRecordCount);
        if (!matches)
            return differs(index, line);
    }
    if (!rest.empty())
        return differs(fileRecords, rest.substr(0, rest.find('\n')));
    // The last look before a controller: a file made with placeholders is never fit, however exact.
    if (records.placeholder()) {
        err << "ravconv-cli: " << file << ": its head and tail are the built-in placeholder sets of " << version.number
            << " (no real sets are installed): it is NOT fit for a controller\n";
        return 1;
    }
    out << file << ": holds for " << version.number << (dump.empty() ? "" : " and " + dump) << "\n";
    return 0;
}
