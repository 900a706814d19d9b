/*
 * Converts point sizes to pixel heights for controls. At 96 dpi, 8 points gives (768 + 36) / -72 =
 * -11 after truncation toward zero.
 */
#include "ui/elements/font.h"

#include "ui/platform/backend.h"

#include <utility>

TFontRec makeFontRec(std::string name, std::uint8_t size, std::uint8_t style, std::uint32_t color,
                     std::uint8_t charSet)
{
    return TFontRec{std::move(name), size, style, color, charSet};
}

std::int32_t fontHeight(int points)
{
    return (points * cachedScreenDpi() + 36) / -72;
}

FontSpec fontSpecOf(const TFontRec& font)
{
    return {font.Name, fontHeight(font.Size), font.Style, font.Color, font.CharSet};
}
