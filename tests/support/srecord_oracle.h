#pragma once
// An independent model of the converter's output, written straight from the file format, to
// compare whole output files against.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

/// The 512 S1 records built from a dump: 4 bytes 0xFF, the dump, then 0xFF, 16 bytes a record
/// from address 0x19FC; lines joined by CR LF, none after the last.
inline std::string expectedRecords(std::string_view dump)
{
    std::string records;
    for (int k = 0; k < 512; ++k) {
        const unsigned address = 0x19FC + 16u * static_cast<unsigned>(k);
        unsigned sum = 0x13 + (address >> 8) + (address & 0xFF);
        char line[64];
        int at = std::snprintf(line, sizeof line, "S113%04X", address);
        for (int i = 0; i < 16; ++i) {
            const long offset = 16L * k + i - 4; // the first four bytes are filler
            const unsigned byte = offset >= 0 && offset < static_cast<long>(dump.size())
                                      ? static_cast<unsigned char>(dump[static_cast<std::size_t>(offset)])
                                      : 0xFFu;
            sum += byte;
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02X", byte);
        }
        std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%02X", ~sum & 0xFFu);
        if (k > 0)
            records += "\r\n";
        records += line;
    }
    return records;
}

/// The whole output file: head records, the converted records, the tail records, CR LF between
/// the parts and at the end.
inline std::string expectedOutput(std::string_view dump, std::string_view head, std::string_view tail)
{
    // The tail set comes without the line break after its last record.
    if (tail.size() >= 2 && tail.substr(tail.size() - 2) == "\r\n")
        tail.remove_suffix(2);
    std::string out(head);
    out += "\r\n";
    out += expectedRecords(dump);
    out += "\r\n";
    out += tail;
    out += "\r\n";
    return out;
}
