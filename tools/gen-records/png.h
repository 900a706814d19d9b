#pragma once
// A PNG writer small enough to need no compression library: the image data goes into stored deflate blocks.

#include <cstdint>
#include <span>
#include <string>

std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

/// The PNG file of an 8-bit RGBA image given row by row, 4 bytes a pixel.
std::string encodePng(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> rgba);
