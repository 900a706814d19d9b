#pragma once
// The window icon: a chip with four pins on each side, drawn pixel by pixel.

#include <string>

/// The icon as a 32 x 32 RGBA PNG file.
std::string makeIconPng();
