#pragma once
// Colours of window elements: 0x00BBGGRR, or a system colour index when the top bit is set.

#include <cstdint>

/// Set on a colour value whose low byte is a system colour index.
inline constexpr std::uint32_t systemColorFlag = 0x80000000u;

inline constexpr std::uint32_t colorButtonFace = 0xFF00000Fu;
inline constexpr std::uint32_t colorWindow = 0xFF000005u;
inline constexpr std::uint32_t colorButtonShadow = 0xFF000010u;

/// The actual colour (0x00BBGGRR) of a colour value: system colours are looked up in the layer's
/// palette, other values are answered unchanged.
std::uint32_t toPlatformColor(std::uint32_t color);
