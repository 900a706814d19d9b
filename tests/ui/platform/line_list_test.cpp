#include "ui/platform/line_list.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
    const char* joined;
};

// The list's split and join rules decide what a memo's text value answers.
TEST(LineList, SplitsAtCarriageReturnsAndJoinsWithCrLf)
{
    const SplitCase cases[] = {
        {"", {}, ""},
        {"a", {"a"}, "a\r\n"},
        {"a\r\nb", {"a", "b"}, "a\r\nb\r\n"},
        {"a\r\n", {"a"}, "a\r\n"},
        {"a\r\n\r\n", {"a", ""}, "a\r\n\r\n"},
        {"a\rb", {"a", "b"}, "a\r\nb\r\n"},
        {"a\nb", {"a\nb"}, "a\nb\r\n"},
        {"\r\n", {""}, "\r\n"},
        {"a\r\r\nb", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        LineList list;
        list.setText(c.text);
        EXPECT_EQ(c.lines, list.lines()) << c.text;
        EXPECT_EQ(c.joined, list.text()) << c.text;
    }
}

} // namespace
