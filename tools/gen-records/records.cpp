/*
 * Produces the text of placeholder S1 record sets and the filler. ByteSource turns a 64-bit seed
 * into a repeatable byte stream. makeHeadRecords and makeTailRecords walk fixed address ranges,
 * taking 16 fresh bytes per record, and makeRecord formats each record with its checksum. seedFor
 * derives the seed from a version and set name, so equal inputs always give equal text.
 */
#include "records.h"

#include <array>

namespace {
constexpr std::uint16_t headFirst = 0x1080;
constexpr std::uint16_t headJumpFrom = 0x17F0;
constexpr std::uint16_t headJumpTo = 0x182C;
constexpr std::uint16_t headLast = 0x19EC;
constexpr std::uint16_t tailFirst = 0x39FC;
constexpr std::uint16_t tailLast = 0xFFFC;
constexpr std::size_t recordBytes = 16;
constexpr std::size_t lastTailBytes = 4;
constexpr std::size_t fillerLength = 23832;
constexpr std::string_view lineBreak = "\r\n";

// SplitMix64 is fully defined here, unlike the standard distributions, so the bytes never depend on
// the standard library in use.
class ByteSource {
public:
    explicit ByteSource(std::uint64_t seed) : state { seed } { }

    // Two 64-bit words fill the 16 bytes, each written least significant byte first.
    std::array<std::uint8_t, recordBytes> nextRecord()
    {
        std::array<std::uint8_t, recordBytes> bytes {};
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            const std::uint64_t word = next();
            for (std::size_t k = 0; k < 8; ++k)
                bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
        return bytes;
    }

private:
    std::uint64_t next()
    {
        // The state steps by a fixed odd constant, wrapping mod 2^64, and each result is mixed
        // from the new state.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    std::uint64_t state;
};

void appendHex(std::string& text, std::uint8_t byte)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}
} // namespace

std::string makeRecord(std::uint16_t address, std::span<const std::uint8_t> data)
{
    // The byte count covers the two address bytes, the data and the checksum byte itself.
    const auto count = static_cast<std::uint8_t>(data.size() + 3);
    const auto high = static_cast<std::uint8_t>(address >> 8);
    const auto low = static_cast<std::uint8_t>(address & 0xFF);
    // For empty data at address 0x0000 the sum is 3 and the checksum ~3 & 0xFF is 0xFC, giving
    // S1030000FC.
    unsigned sum = count + high + low;
    std::string line = "S1";
    appendHex(line, count);
    appendHex(line, high);
    appendHex(line, low);
    for (const std::uint8_t byte : data) {
        appendHex(line, byte);
        sum += byte;
    }
    appendHex(line, static_cast<std::uint8_t>(~sum & 0xFF));
    return line;
}

std::string makeHeadRecords(std::uint64_t seed)
{
    ByteSource source { seed };
    std::string text;
    // 120 records run from 0x1080 to 0x17F0. The next address, 0x1800, falls inside the gap and
    // becomes 0x182C, from which 29 more reach 0x19EC, 149 in all.
    for (unsigned address = headFirst; address <= headLast; address += recordBytes) {
        if (address > headJumpFrom && address < headJumpTo)
            address = headJumpTo;
        if (address != headFirst)
            text += lineBreak;
        text += makeRecord(static_cast<std::uint16_t>(address), source.nextRecord());
    }
    return text;
}

std::string makeTailRecords(std::uint64_t seed)
{
    ByteSource source { seed };
    std::string text;
    // address is unsigned rather than 16-bit, so stepping past 0xFFFC gives 0x1000C and ends the
    // loop instead of wrapping to 0x000C.
    for (unsigned address = tailFirst; address <= tailLast; address += recordBytes) {
        const auto bytes = source.nextRecord();
        // The 4 bytes at 0xFFFC reach the top of the 16-bit address space.
        const std::size_t length = address == tailLast ? lastTailBytes : bytes.size();
        text += makeRecord(static_cast<std::uint16_t>(address), std::span(bytes).first(length));
        text += lineBreak;
    }
    return text;
}

std::string makeFiller() { return std::string(fillerLength, 'F'); }

std::uint64_t seedFor(std::string_view version, std::string_view set)
{
    // FNV-1a over "version/set".
    std::uint64_t hash = 0xCBF29CE484222325u;
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001B3u;
        }
    };
    mix(version);
    mix("/");
    mix(set);
    return hash;
}
