#pragma once
// Placeholder record sets in the exact form of the controller's own head and tail records.

#include <cstdint>
#include <span>
#include <string>

/// One S1 record line without its line break: byte count, address, data and checksum in upper-case hex.
std::string makeRecord(std::uint16_t address, std::span<const std::uint8_t> data);

/// 149 records of 16 bytes from 0x1080 to 0x19EC with one jump from 0x17F0 to 0x182C; CR LF only between lines.
std::string makeHeadRecords(std::uint64_t seed);

/// 3169 records from 0x39FC to 0xFFFC, the last one with 4 data bytes; CR LF after every line.
std::string makeTailRecords(std::uint64_t seed);

/// The trailing filler of the conversion buffer: 23832 characters "F".
std::string makeFiller();

/// A seed that differs for every version and set, so that no two placeholder sets share content.
std::uint64_t seedFor(std::string_view version, std::string_view set);
