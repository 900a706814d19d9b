#include "base/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct EncodingCase {
    std::uint32_t codePoint;
    std::string bytes;
};

// Catches a code point given the wrong number of bytes at the edges of each length, wrong bits in
// the lead or continuation bytes, and a value with no UTF-8 form written as bytes no reader takes.
TEST(Utf8, EncodesEachCodePointAsItsBytes)
{
    const EncodingCase cases[] = {
        {0x00, std::string(1, '\0')},
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x044F, "\xD1\x8F"}, // я
        {0xD7FF, "\xED\x9F\xBF"},
        {0xE000, "\xEE\x80\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        // No scalar values: the replacement character stands in.
        {0xD800, "\xEF\xBF\xBD"},
        {0xDBFF, "\xEF\xBF\xBD"},
        {0xDC00, "\xEF\xBF\xBD"},
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"},
        {0x200000, "\xEF\xBF\xBD"},
        {0xFFFFFFFF, "\xEF\xBF\xBD"}, // a negative character code
    };
    for (const EncodingCase& c : cases)
        EXPECT_EQ(c.bytes, encodeUtf8(c.codePoint)) << std::hex << c.codePoint;
}

// Catches an append that replaces what the text held before.
TEST(Utf8, AppendKeepsTheTextBefore)
{
    std::string text = "a";
    appendUtf8(text, 0x044F);
    appendUtf8(text, 0xDC00);
    EXPECT_EQ("a\xD1\x8F\xEF\xBF\xBD", text);
}

} // namespace
