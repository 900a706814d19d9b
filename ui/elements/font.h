#pragma once
// Font description of window elements, and the point-to-height conversion.

#include "ui/platform/control.h"

#include <cstdint>
#include <string>

struct TFontRec {
    std::string Name;
    std::uint8_t Size = 0;
    std::uint8_t Style = 0; // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint32_t Color = 0;
    std::uint8_t CharSet = 0;
};

TFontRec makeFontRec(std::string name, std::uint8_t size, std::uint8_t style, std::uint32_t color,
                     std::uint8_t charSet);

/// (points * dpi + 36) / -72, truncating, with the screen's resolution read once (cachedScreenDpi).
std::int32_t fontHeight(int points);

/// The font a control is given for `font`: its size in points becomes a height in pixels.
FontSpec fontSpecOf(const TFontRec& font);
