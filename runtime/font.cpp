/*
 * Turns point sizes into negative pixel heights at the screen DPI, which is asked once from the
 * source (96 without one) and kept until reset.
 */
#include "runtime/font.h"

#include <utility>

namespace {
DpiSource dpiSource = nullptr;
int cachedDpi = 0;
} // namespace

TFontRec makeFontRec(std::string name, std::uint8_t size, std::uint8_t style, std::uint32_t color,
                     std::uint8_t charSet)
{
    return TFontRec{std::move(name), size, style, color, charSet};
}

void setScreenDpiSource(DpiSource source)
{
    dpiSource = source;
    cachedDpi = 0;
}

void forgetScreenDpi() { cachedDpi = 0; }

std::int32_t fontHeight(int points)
{
    if (cachedDpi == 0)
        cachedDpi = dpiSource ? dpiSource() : 96;
    // Rounds to nearest: 10 points at 96 DPI give (960 + 36) / -72 = -13.
    return (points * cachedDpi + 36) / -72;
}
