#include "ui/platform/rich_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\\uc1\\pard\\f0\\fs16 ";

struct WriteCase {
    std::string text;
    std::string body;
};

// Special characters must be escaped, or the document is broken or shows other text.
TEST(RichText, WritesEscapedDocument)
{
    const WriteCase cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a\r\nb", "a\\par\r\nb"},
        {"a\rb", "a\\par\r\nb"},
        {"a\nb", "a\\line\r\nb"},
        {"\\{}", "\\\\\\{\\}"},
        {"t\tx", "t\\tab x"},
        {"\xD0\x96", "\\u1046?"},
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
        {"\xFF", "\\'ff"},
        {std::string("\x01", 1), "\\'01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(header + c.body + "}", plainToRichText(c.text)) << c.text;
}

// What the writer produces must read back as the same text.
TEST(RichText, ReadsBackWhatItWrites)
{
    const std::string texts[] = {
        "",
        "S1130000\r\nS1130010\r\n",
        "Фаил с именем x.s19 сохранен",
        "{braces} and \\backslash\\",
        "tab\there and emoji \xF0\x9F\x98\x80",
        "line\nbreak",
        std::string("\xFF\xFE raw", 6),
    };
    for (const auto& text : texts)
        EXPECT_EQ(text, richTextToPlain(plainToRichText(text))) << text;
}

// Foreign documents: destinations are skipped, \' bytes and \u with fallbacks decoded.
TEST(RichText, ReadsCommonDocumentParts)
{
    EXPECT_EQ("Hello\r\nW\xC3\xB6rld",
              richTextToPlain("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
                              "{\\*\\generator x;}Hello\\par W\\u246\\'f6rld}"));
    EXPECT_EQ("not rich", richTextToPlain("not rich"));
}

// Catches a \u that names half of a pair with no first half before it read as bytes that no
// UTF-8 reader takes, instead of as the replacement character.
TEST(RichText, ReadsALoneSecondHalfOfAPairAsReplacementCharacter)
{
    EXPECT_EQ("a\xEF\xBF\xBD" "b", richTextToPlain("{\\rtf1 a\\u-9216?b}"));
}

} // namespace
