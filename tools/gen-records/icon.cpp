/*
 * Draws a square body with four two-pixel pins on each side into a 32 by 32 RGBA buffer and
 * returns it as PNG. Fills go in a fixed order: pins, body edge, body inside, marker. Each fill
 * overwrites what lies beneath it, and pixels never filled keep alpha 0.
 */
#include "icon.h"

#include "png.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {
constexpr int size = 32;

struct Colour {
    std::uint8_t red, green, blue, alpha;
};

constexpr Colour body { 0x2B, 0x2F, 0x3A, 0xFF };
constexpr Colour bodyEdge { 0x56, 0x5E, 0x70, 0xFF };
constexpr Colour pin { 0xC8, 0xCC, 0xD4, 0xFF };
constexpr Colour marker { 0x4C, 0xC2, 0x6E, 0xFF };

constexpr int bodyFirst = 7;
constexpr int bodyLast = 24;
constexpr int pinLength = 5;
constexpr std::array pinStarts { 9, 13, 17, 21 };

class Canvas {
public:
    // Four bytes per pixel, all zero, so the image starts fully transparent.
    Canvas() : pixels(size * size * 4, 0) { }

    // Bounds are inclusive and unchecked, so every coordinate must lie in 0..31.
    void fill(int left, int top, int right, int bottom, Colour colour)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                set(x, y, colour);
    }

    std::string png() const { return encodePng(size, size, pixels); }

private:
    void set(int x, int y, Colour colour)
    {
        // The offset is row-major RGBA, so pixel (1, 2) starts at (2 * 32 + 1) * 4 = 260.
        const auto at = static_cast<std::size_t>((y * size + x) * 4);
        pixels[at] = colour.red;
        pixels[at + 1] = colour.green;
        pixels[at + 2] = colour.blue;
        pixels[at + 3] = colour.alpha;
    }

    std::vector<std::uint8_t> pixels;
};
} // namespace

std::string makeIconPng()
{
    Canvas canvas;
    for (const int start : pinStarts) {
        const int end = start + 1;
        // With start 9, the top pin covers columns 9..10 and rows 2..6, ending just above the
        // body's first row 7. The other three fills mirror it below and at the sides.
        canvas.fill(start, bodyFirst - pinLength, end, bodyFirst - 1, pin);
        canvas.fill(start, bodyLast + 1, end, bodyLast + pinLength, pin);
        canvas.fill(bodyFirst - pinLength, start, bodyFirst - 1, end, pin);
        canvas.fill(bodyLast + 1, start, bodyLast + pinLength, end, pin);
    }
    canvas.fill(bodyFirst, bodyFirst, bodyLast, bodyLast, bodyEdge);
    canvas.fill(bodyFirst + 1, bodyFirst + 1, bodyLast - 1, bodyLast - 1, body);
    // The pin-one mark tells which way up the chip sits.
    canvas.fill(bodyFirst + 3, bodyFirst + 3, bodyFirst + 5, bodyFirst + 5, marker);
    return canvas.png();
}
