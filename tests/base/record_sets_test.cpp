// The committed record sets must have exactly the form the converter relies on: it puts them
// unchanged around its own 512 records, so a wrong address, byte count, checksum or line break
// would end up in every output file. Real record sets dropped in later are checked the same way.

#include "tests/resources/resource_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
struct Jump {
    unsigned from;
    unsigned to;
};

struct SetForm {
    std::size_t lines;
    unsigned firstAddress;
    unsigned lastAddress;
    std::optional<Jump> jump;
    unsigned lastByteCount;
    bool breakAfterLast;
};

const SetForm headForm { 149, 0x1080, 0x19EC, Jump { 0x17F0, 0x182C }, 0x13, false };
const SetForm tailForm { 3169, 0x39FC, 0xFFFC, std::nullopt, 0x07, true };

std::optional<unsigned> hexByte(const std::string& line, std::size_t at)
{
    unsigned value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9')
            value = value * 16 + unsigned(c - '0');
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + unsigned(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return value;
}

// Checks one record line and returns its address, or a description of what is wrong with it.
std::string recordFault(const std::string& line, unsigned expectedCount, unsigned& address)
{
    const std::size_t length = 4 + 2 * std::size_t { expectedCount };
    if (line.size() != length)
        return "is " + std::to_string(line.size()) + " characters long, not " + std::to_string(length);
    if (line.compare(0, 2, "S1") != 0)
        return "does not start with S1";
    unsigned sum = 0;
    std::vector<unsigned> bytes;
    for (std::size_t at = 2; at < line.size(); at += 2) {
        const auto byte = hexByte(line, at);
        if (!byte)
            return "has a character that is not an upper-case hexadecimal digit near column " + std::to_string(at + 1);
        bytes.push_back(*byte);
    }
    if (bytes[0] != expectedCount)
        return "has byte count " + std::to_string(bytes[0]) + ", not " + std::to_string(expectedCount);
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        sum += bytes[i];
    if (bytes.back() != (~sum & 0xFF))
        return "has a wrong checksum";
    address = bytes[1] * 256 + bytes[2];
    return {};
}

// Every way in which `text` differs from `form`; empty when it has the form.
std::vector<std::string> formFaults(const std::string& text, const SetForm& form)
{
    std::vector<std::string> faults;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    const bool endsWithBreak = start == text.size();
    if (!endsWithBreak)
        lines.push_back(text.substr(start));
    if (endsWithBreak != form.breakAfterLast)
        faults.push_back(form.breakAfterLast ? "the last line has no CR LF" : "the last line is followed by a line break");
    if (lines.size() != form.lines)
        faults.push_back(std::to_string(lines.size()) + " lines, not " + std::to_string(form.lines));

    unsigned expectedAddress = form.firstAddress;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + " ";
        if (line.find_first_of("\r\n") != std::string::npos) {
            faults.push_back(where + "has a lone CR or LF");
            continue;
        }
        const bool last = i + 1 == form.lines;
        unsigned address = 0;
        if (const auto fault = recordFault(line, last ? form.lastByteCount : 0x13, address); !fault.empty()) {
            faults.push_back(where + fault);
            continue;
        }
        if (address != expectedAddress)
            faults.push_back(where + "has address " + std::to_string(address) + ", not " + std::to_string(expectedAddress));
        expectedAddress = (form.jump && address == form.jump->from) ? form.jump->to : address + 16;
    }
    if (!lines.empty() && expectedAddress != form.lastAddress + 16)
        faults.push_back("the last address is not " + std::to_string(form.lastAddress));
    return faults;
}

std::string joined(const std::vector<std::string>& faults)
{
    std::string text;
    for (const auto& fault : faults)
        text += fault + "\n";
    return text;
}

struct CommittedSet {
    const char* file;
    const SetForm* form;
};

void PrintTo(const CommittedSet& set, std::ostream* out) { *out << set.file; }

class CommittedRecordSet : public testing::TestWithParam<CommittedSet> { };

// Catches a resource file that was edited, converted to other line breaks, or replaced by a set of the
// wrong form.
TEST_P(CommittedRecordSet, HasTheExactForm)
{
    const auto faults = formFaults(readResourceFile(GetParam().file), *GetParam().form);
    EXPECT_TRUE(faults.empty()) << GetParam().file << ":\n" << joined(faults);
}

INSTANTIATE_TEST_SUITE_P(AllVersions, CommittedRecordSet,
    testing::Values(CommittedSet { "Str1.txt", &headForm }, CommittedSet { "Str2.txt", &tailForm },
        CommittedSet { "Str4.txt", &headForm }, CommittedSet { "Str5.txt", &tailForm },
        CommittedSet { "Str6.txt", &headForm }, CommittedSet { "Str7.txt", &tailForm }),
    [](const auto& info) { return std::string(info.param.file).substr(0, 4); });

// Catches a form check that lets a broken set through: each row breaks one rule in a copy of a
// committed set and must be reported.
TEST(RecordSetForm, ReportsEachKindOfFault)
{
    const std::string head = readResourceFile("Str1.txt");
    const std::string tail = readResourceFile("Str2.txt");
    const std::size_t secondLine = head.find("\r\n") + 2;
    const std::size_t lastTailLine = tail.rfind("S1");
    struct Row {
        const char* fault;
        std::string text;
        const SetForm* form;
    };
    auto replaced = [](std::string text, std::size_t at, const std::string& with) {
        return text.replace(at, with.size(), with);
    };
    std::string lowerCase = head;
    const std::size_t letter = lowerCase.find_first_of("ABCDEF", secondLine + 8);
    lowerCase[letter] = static_cast<char>(lowerCase[letter] - 'A' + 'a');
    // Records 2 and 3 swapped: each line is sound on its own, only the address order is wrong.
    const std::string record2 = head.substr(secondLine, 44);
    const std::string swapped = replaced(replaced(head, secondLine, head.substr(secondLine + 44, 44)), secondLine + 44, record2);
    const std::vector<Row> rows {
        { "trailing line break on a head set", head + "\r\n", &headForm },
        { "missing line break after the last tail record", tail.substr(0, tail.size() - 2), &tailForm },
        { "LF instead of CR LF", replaced(head, secondLine - 2, " \n"), &headForm },
        { "one line missing", head.substr(secondLine), &headForm },
        { "wrong checksum", replaced(head, secondLine - 4, head[secondLine - 4] == '0' ? "1" : "0"), &headForm },
        { "not a hexadecimal digit", lowerCase, &headForm },
        { "S2 instead of S1", replaced(head, secondLine, "S2"), &headForm },
        { "last tail record with 16 data bytes", replaced(tail, lastTailLine + 2, "13"), &tailForm },
        { "records out of order", swapped, &headForm },
        { "a tail set where a head set belongs", tail, &headForm },
    };
    for (const auto& row : rows)
        EXPECT_FALSE(formFaults(row.text, *row.form).empty()) << row.fault;
}

// Catches versions that share a placeholder set, which would hide a schema picking the wrong version.
TEST(RecordSets, DifferBetweenVersions)
{
    EXPECT_NE(readResourceFile("Str1.txt"), readResourceFile("Str4.txt"));
    EXPECT_NE(readResourceFile("Str1.txt"), readResourceFile("Str6.txt"));
    EXPECT_NE(readResourceFile("Str4.txt"), readResourceFile("Str6.txt"));
    EXPECT_NE(readResourceFile("Str2.txt"), readResourceFile("Str5.txt"));
    EXPECT_NE(readResourceFile("Str2.txt"), readResourceFile("Str7.txt"));
    EXPECT_NE(readResourceFile("Str5.txt"), readResourceFile("Str7.txt"));
}
} // namespace
