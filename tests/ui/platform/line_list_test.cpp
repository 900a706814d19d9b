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

// What a text list answered by splitting into a list and joining it again.
std::string joinedThroughTheList(std::string_view text)
{
    LineList list;
    list.setText(text);
    std::string joined = list.text();
    if (!list.empty() && !list.lines().back().empty())
        joined.resize(joined.size() - 2);
    return joined;
}

// Every text of up to seven bytes drawn from a letter, CR and LF, which covers breaks at either
// end, doubled and lone ones.
template <typename Check>
void forEveryShortText(Check check)
{
    const char alphabet[] = {'a', '\r', '\n'};
    for (int length = 0; length <= 7; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= 3;
        for (int n = 0; n < combinations; ++n) {
            std::string text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3)
                text += alphabet[rest % 3];
            check(text);
        }
    }
}

// Catches a one-walk join that differs from splitting and joining.
TEST(LineList, JoinedLinesMatchSplittingAndJoining)
{
    forEveryShortText([](const std::string& text) {
        ASSERT_EQ(joinedThroughTheList(text), joinedLines(text)) << testing::PrintToString(text);
    });
}

// Catches a stored text answered as it stands although joining changes it, or copied although it
// does not (a record set is read back whole, and copying it costs a pass over a long text). The
// long line in front puts the text into a shared buffer.
TEST(LineList, AStoredTextIsSharedExactlyWhenJoiningKeepsIt)
{
    forEveryShortText([](const std::string& ending) {
        for (const std::string& text : {ending, std::string(16, 'S') + ending}) {
            const Str stored(text);
            const Str joined = joinedStoredLines(stored);
            const std::string expected = joinedThroughTheList(text);
            ASSERT_EQ(expected, joined.view()) << testing::PrintToString(text);
            if (text.size() > 7) {
                ASSERT_EQ(expected == text, joined.sharesWith(stored)) << testing::PrintToString(text);
            }
        }
    });
}

} // namespace
