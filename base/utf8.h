#pragma once
// UTF-8 for text that arrives one code point at a time (typed characters, escapes in rich text)
// and travels on as bytes.

#include <cstdint>
#include <string>

/// The code point that stands in for a value UTF-8 has no form for.
inline constexpr std::uint32_t replacementCharacter = 0xFFFD;

/// Appends the UTF-8 form of `codePoint`. A surrogate (U+D800..U+DFFF) or a value above U+10FFFF
/// appends U+FFFD instead: written as they are they would be bytes no UTF-8 reader accepts.
void appendUtf8(std::string& out, std::uint32_t codePoint);

/// The UTF-8 form of `codePoint`, as appendUtf8 writes it.
std::string encodeUtf8(std::uint32_t codePoint);
