/*
 * Encodes an 8-bit RGBA image as a PNG file without compression. encodePng builds the IHDR data
 * and the rows, each prefixed with its filter byte. zlibStored wraps those rows in stored deflate
 * blocks followed by an Adler-32 sum. appendChunk frames each chunk with its big-endian length and
 * a CRC-32 taken from a table built at compile time.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

// Each entry is its byte value run through eight shift-and-xor steps of the reflected CRC-32
// polynomial that PNG uses.
constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < table.size(); ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto crcTable = makeCrcTable();

// A stored block holds at most 65535 bytes, its length being a 16-bit field.
constexpr std::size_t maxStoredBlock = 0xFFFF;

void appendBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendLittleEndian16(Bytes& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void appendChunk(Bytes& out, std::string_view type, const Bytes& data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The chunk's CRC covers its type and data, not its length.
    appendBigEndian(out, crc32(std::span(out).subspan(typeStart)));
}

Bytes zlibStored(const Bytes& raw)
{
    // CMF 0x78 (deflate, 32 KiB window) with FLG 0x01 makes the header a multiple of 31, as zlib requires.
    Bytes out { 0x78, 0x01 };
    std::size_t offset = 0;
    // A do-while, so empty input still yields one final block of length 0. The block header byte
    // is 1 on the last block and 0 before it, and LEN is followed by its one's complement NLEN,
    // both little-endian. The 32 by 32 icon gives 32 * 129 = 4128 raw bytes, which fit in one
    // block.
    do {
        const std::size_t length = std::min(maxStoredBlock, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 0x01 : 0x00);
        appendLittleEndian16(out, length);
        appendLittleEndian16(out, ~length & 0xFFFF);
        out.insert(out.end(), raw.begin() + offset, raw.begin() + offset + length);
        offset += length;
    } while (offset < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}
} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes)
{
    // Starts at all ones and inverts at the end, so empty input gives 0.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes)
        c = crcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes)
{
    constexpr std::uint32_t modulus = 65521;
    // a sums the bytes plus one and b sums the successive values of a, both mod 65521, so empty
    // input returns 1.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % modulus;
        b = (b + a) % modulus;
    }
    return (b << 16) | a;
}

std::string encodePng(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba)
{
    constexpr std::uint8_t bitDepth = 8;
    constexpr std::uint8_t colourTypeRgba = 6;
    // Widened to size_t before multiplying, so width * 4 cannot wrap in 32 bits.
    const std::size_t rowBytes = std::size_t { width } * 4;
    if (rgba.size() != rowBytes * height)
        throw std::invalid_argument("encodePng: pixel data does not match the image size");

    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header.insert(header.end(), { bitDepth, colourTypeRgba, 0, 0, 0 });

    // Every row starts with its filter type; 0 leaves the row as it is.
    Bytes raw;
    raw.reserve(height * (rowBytes + 1));
    for (std::uint32_t row = 0; row < height; ++row) {
        raw.push_back(0);
        const auto line = rgba.subspan(row * rowBytes, rowBytes);
        raw.insert(raw.end(), line.begin(), line.end());
    }

    Bytes file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", zlibStored(raw));
    appendChunk(file, "IEND", {});
    return std::string(file.begin(), file.end());
}
