/*
 * Reads and rewrites INI files as lists of lines, so lines the code does not touch are written
 * back as they were. Reading walks the lines, tracking whether the current header names the wanted
 * section, and takes the first matching key. Writing edits the line list in memory with setKey and
 * then replaces the file whole. A missing file reads as no lines, while a file that exists but
 * cannot be read stops a write.
 */
#include "ui/platform/ini_file.h"

#include "base/file_output.h"
#include "base/text.h"
#include "base/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <utility>
#include <vector>

namespace {
// Also strips a trailing CR, so lines of a file with CR LF breaks, which are split only at LF,
// compare as if they had none.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return compareText(a, b) == 0;
}

// The lines of `file`: none for a file that is not there. False when it is there but cannot be
// read: writing it anew would lose what it holds.
bool readLines(const std::string& file, std::vector<std::string>& lines)
{
    // Any read fault other than a missing file (ENOENT) answers false; a missing file leaves
    // `lines` empty and answers true, so a write creates the file.
    std::string content;
    // A placement file is a few lines.
    if (const auto fault = readWholeFile(file.c_str(), 1u << 20, content))
        return fault->kind == FileReadFault::missing && fault->error == ENOENT;
    // Splits at LF, with npos clamped to the end; a final LF adds no empty line, so "a\n\nb\n"
    // gives "a", "", "b".
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = std::min(content.find('\n', start), content.size());
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

bool isSection(std::string_view line, std::string_view section)
{
    line = trim(line);
    return line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
           equalIgnoringCase(trim(line.substr(1, line.size() - 2)), section);
}

bool isHeader(std::string_view line)
{
    line = trim(line);
    return !line.empty() && line.front() == '[';
}

// The value of `key` on this line, when the line sets it.
bool keyValue(std::string_view line, std::string_view key, std::string_view& value)
{
    // Splits at the first '=', so a value may itself contain '='; a line without '=' sets nothing.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !equalIgnoringCase(trim(line.substr(0, equals)), key))
        return false;
    value = trim(line.substr(equals + 1));
    return true;
}

// Only the first matching section is searched, and only its first line setting `key` is replaced.
// A missing key is inserted just before the next header, after any blank lines closing the
// section: "[A]", "x=1", "", "[B]" with y=2 gives "[A]", "x=1", "", "y=2", "[B]". With no such
// section, a header and the entry are appended.
void setKey(std::vector<std::string>& lines, std::string_view section, std::string_view key, std::string_view value)
{
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool replaced = false;
    std::size_t insertAt = std::string::npos;
    for (std::size_t i = 0; i < lines.size() && insertAt == std::string::npos && !replaced; ++i) {
        if (!isSection(lines[i], section))
            continue;
        std::size_t j = i + 1;
        for (; j < lines.size() && !isHeader(lines[j]) && !replaced; ++j) {
            if (std::string_view old; keyValue(lines[j], key, old)) {
                lines[j] = entry;
                replaced = true;
            }
        }
        insertAt = j;
    }
    if (!replaced && insertAt == std::string::npos) {
        std::string header(1, '[');
        header.append(section).push_back(']');
        lines.push_back(std::move(header));
        lines.push_back(entry);
    } else if (!replaced) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    }
}
} // namespace

// Lines before any header belong to no section; the first line setting `key` in any matching
// section decides.
std::int32_t readIniInteger(const std::string& file, std::string_view section, std::string_view key,
                            std::int32_t fallback)
{
    bool inSection = false;
    std::vector<std::string> lines;
    (void)readLines(file, lines); // a file that cannot be read holds no value: the fallback stands
    for (const std::string& line : lines) {
        if (isHeader(line)) {
            inSection = isSection(line, section);
            continue;
        }
        if (std::string_view value; inSection && keyValue(line, key, value))
            return value.empty() ? fallback : stringToInteger(value);
    }
    return fallback;
}

bool writeIniString(const std::string& file, std::string_view section, std::string_view key, std::string_view value)
{
    return writeIniStrings(file, section, {{key, value}});
}

bool writeIniStrings(const std::string& file, std::string_view section, std::initializer_list<IniEntry> entries)
{
    std::vector<std::string> lines;
    if (!readLines(file, lines))
        return false;
    for (const auto& [key, value] : entries)
        setKey(lines, section, key, value);
    std::ostringstream out;
    // Each line gets LF back; lines read from a CR LF file still end in CR and so keep their
    // break, while new lines get LF only.
    for (const std::string& line : lines)
        out << line << '\n';
    return writeFileAtomically(file, out.str()).empty();
}
