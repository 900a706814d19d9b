/*
 * Turns a colour value into the plain 0x00BBGGRR value a renderer draws, looking system colours up
 * in a fixed palette.
 */
#include "ui/platform/color.h"

#include <array>

namespace {
// The light desktop palette every renderer shows, indexed by system colour number.
constexpr std::array<std::uint32_t, 31> systemPalette{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};
} // namespace

std::uint32_t toPlatformColor(std::uint32_t color)
{
    if (!(color & systemColorFlag))
        return color;
    const std::uint32_t index = color & 0xFF;
    // The index is the low byte. Beyond the table's 31 entries the answer is 0; colorButtonFace,
    // for example, gives entry 15.
    return index < systemPalette.size() ? systemPalette[index] : 0;
}
