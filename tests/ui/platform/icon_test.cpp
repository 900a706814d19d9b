// The icon file is written by our own PNG encoder; an image viewer or toolkit rejects it outright if a
// checksum, a block length or the header is wrong. This decodes it with independent code.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes readIcon()
{
    std::ifstream in(std::string(RAV_RESOURCES_DIR) + "/orve.png", std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::uint32_t bigEndian(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t { bytes.at(at) } << 24 | std::uint32_t { bytes.at(at + 1) } << 16
        | std::uint32_t { bytes.at(at + 2) } << 8 | bytes.at(at + 3);
}

// Bit by bit, unlike the table-driven encoder, so that a wrong table would show.
std::uint32_t crc32Bitwise(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes& data)
{
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (const std::uint8_t byte : data) {
        a += byte;
        b += a;
    }
    return static_cast<std::uint32_t>((b % 65521) << 16 | (a % 65521));
}

struct Png {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes header;
    Bytes imageData;
    std::vector<std::string> chunkTypes;
};

Png readChunks(const Bytes& file)
{
    Png png;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file, at);
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const auto dataStart = file.begin() + at + 8;
        EXPECT_LE(at + 12 + length, file.size()) << type;
        EXPECT_EQ(crc32Bitwise(file.data() + at + 4, length + 4), bigEndian(file, at + 8 + length)) << type;
        png.chunkTypes.push_back(type);
        if (type == "IHDR")
            png.header.assign(dataStart, dataStart + length);
        if (type == "IDAT")
            png.imageData.insert(png.imageData.end(), dataStart, dataStart + length);
        at += 12 + length;
    }
    return png;
}

// Inflates a zlib stream made only of stored blocks, checking every length and the Adler-32 sum.
Bytes inflateStored(const Bytes& stream)
{
    EXPECT_EQ(0u, (stream.at(0) * 256u + stream.at(1)) % 31) << "zlib header check";
    EXPECT_EQ(8, stream.at(0) & 0x0F) << "compression method";
    Bytes out;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        last = stream.at(at) & 1;
        EXPECT_EQ(0, (stream.at(at) >> 1) & 3) << "block type";
        const unsigned length = stream.at(at + 1) | stream.at(at + 2) << 8;
        const unsigned complement = stream.at(at + 3) | stream.at(at + 4) << 8;
        EXPECT_EQ(0xFFFFu, length ^ complement);
        out.insert(out.end(), stream.begin() + at + 5, stream.begin() + at + 5 + length);
        at += 5 + length;
    }
    EXPECT_EQ(adler32(out), bigEndian(stream, at));
    EXPECT_EQ(at + 4, stream.size()) << "bytes after the zlib stream";
    return out;
}

// Catches a malformed file: bad signature, chunk checksums, block lengths, Adler-32 or image size.
TEST(WindowIcon, IsAValidRgbaPng)
{
    const Bytes file = readIcon();
    const Bytes signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    ASSERT_GE(file.size(), signature.size());
    ASSERT_EQ(signature, Bytes(file.begin(), file.begin() + 8));

    const Png png = readChunks(file);
    EXPECT_EQ((std::vector<std::string> { "IHDR", "IDAT", "IEND" }), png.chunkTypes);
    ASSERT_EQ(13u, png.header.size());
    const std::uint32_t width = bigEndian(png.header, 0);
    const std::uint32_t height = bigEndian(png.header, 4);
    EXPECT_EQ(32u, width);
    EXPECT_EQ(32u, height);
    EXPECT_EQ(Bytes({ 8, 6, 0, 0, 0 }), Bytes(png.header.begin() + 8, png.header.end())) << "8-bit RGBA";

    const Bytes raw = inflateStored(png.imageData);
    ASSERT_EQ(height * (1 + 4 * width), raw.size());
    for (std::uint32_t row = 0; row < height; ++row)
        EXPECT_EQ(0, raw[row * (1 + 4 * width)]) << "filter type of row " << row;
}

// Catches an icon that draws nothing: some pixels must be opaque and some see-through.
TEST(WindowIcon, HasOpaqueAndTransparentPixels)
{
    const Bytes raw = inflateStored(readChunks(readIcon()).imageData);
    int opaque = 0;
    int transparent = 0;
    for (std::size_t row = 0; row < 32; ++row) {
        for (std::size_t column = 0; column < 32; ++column) {
            const std::uint8_t alpha = raw.at(row * 129 + 1 + column * 4 + 3);
            opaque += alpha == 0xFF;
            transparent += alpha == 0;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(transparent, 0);
}
} // namespace
