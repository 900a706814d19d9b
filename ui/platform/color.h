#pragma once
// Colours of window elements: 0x00BBGGRR, or a system colour when the top bit is set. A system
// colour's low byte names a part of the desktop's look (the face of a button, the background of a
// text field...), whose colour the desktop decides; a backend shows it in the desktop's palette.

#include <cstdint>

/// Set on a colour value whose low byte is a system colour index.
inline constexpr std::uint32_t systemColorFlag = 0x80000000u;

inline constexpr std::uint32_t colorButtonFace = 0xFF00000Fu;
inline constexpr std::uint32_t colorWindow = 0xFF000005u;
inline constexpr std::uint32_t colorButtonShadow = 0xFF000010u;

inline constexpr bool isSystemColor(std::uint32_t color)
{
    return (color & systemColorFlag) != 0;
}
