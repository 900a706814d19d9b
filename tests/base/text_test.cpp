#include "base/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Catches a Str whose copies duplicate the text instead of sharing one buffer.
TEST(Str, CopiesShareOneBuffer)
{
    const Str original(std::string(1 << 20, 'F'));
    const Str copy = original;
    EXPECT_TRUE(copy.sharesWith(original));
    EXPECT_EQ(original.data(), copy.data());
    EXPECT_FALSE(Str("F").sharesWith(Str("F")));
    EXPECT_TRUE(Str().empty());
    EXPECT_EQ("", Str().view());
}

// Catches a short text stored with a byte lost, doubled or moved: every length around the size that
// is kept inside the Str, with zero bytes, high bytes and a different byte in each place, read back
// whole, terminated and compared as equal words.
TEST(Str, KeepsEveryByteOfTextsOfAnyLength)
{
    for (std::size_t length = 0; length <= 9; ++length) {
        for (const char fill : {'\0', '\xFF', 'a'}) {
            std::string text(length, fill);
            for (std::size_t i = 0; i < length; ++i)
                text[i] = static_cast<char>(fill + static_cast<char>(i * 37));
            const Str stored(text);
            ASSERT_EQ(text, stored.view()) << length;
            ASSERT_EQ('\0', stored.data()[length]) << length;
            ASSERT_EQ(length == 0, stored.empty());
            ASSERT_TRUE(stored == Str(text)) << length;
            ASSERT_EQ(text, Str(std::string(text)).view()) << length;
        }
    }
}

// Catches a lasting text that is copied (the record sets would be duplicated for every version), or
// one that an append changes where it lies, in read-only program data.
TEST(Str, LastingTextIsSharedAndNeverChangedInPlace)
{
    static const char resource[] = "S1130000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEC\r\n";
    const std::string_view text(resource, sizeof resource - 1);
    Str lasting = Str::lasting(text);
    EXPECT_EQ(resource, lasting.data());
    EXPECT_EQ(text, lasting.view());
    EXPECT_FALSE(lasting.appendInPlace("S9"));
    EXPECT_EQ(text, std::string_view(resource));
    EXPECT_EQ("ab", Str::lasting("ab").view());

    Str owned{std::string(text)};
    EXPECT_TRUE(owned.appendInPlace("S9"));
    EXPECT_EQ(std::string(text) + "S9", owned.view());
    EXPECT_EQ('\0', owned.data()[owned.size()]);
}

// Short texts are gathered into the word by two overlapping loads. Catches a length whose loads
// drop, repeat or shift a byte, a zero byte taken for the end, and a text that is not
// zero-terminated or whose one-byte test answers wrongly.
TEST(Str, ShortTextsKeepEveryByte)
{
    const std::string bytes("a\0\xFF%9Z\x80q", 8);
    for (std::size_t length = 0; length <= Str::shortCapacity + 1; ++length) {
        for (std::size_t start = 0; start + length <= bytes.size(); ++start) {
            const std::string text = bytes.substr(start, length);
            const Str built(text);
            ASSERT_EQ(text, built.view()) << testing::PrintToString(text);
            EXPECT_EQ('\0', built.data()[length]);
            EXPECT_EQ(length == 1, built.isOneByte());
            EXPECT_EQ(length == 0, built.empty());
        }
    }
}

struct SplitRow {
    const char* text;
    char delimiter;
    const char* token;
    const char* rest;
};

// Catches a split that keeps the delimiter, or empties the text when no delimiter is found.
TEST(SplitToken, CutsTheTextBeforeTheFirstDelimiter)
{
    const SplitRow rows[] = {
        {"a=b", '=', "a", "b"},   {"ab", '=', "ab", "ab"}, {"a=", '=', "a", ""},
        {"=b", '=', "", "b"},     {"a=b=c", '=', "a", "b=c"}, {"", '=', "", ""},
    };
    for (const auto& row : rows) {
        std::string s = row.text;
        EXPECT_EQ(row.token, splitToken(s, row.delimiter)) << row.text;
        EXPECT_EQ(row.rest, s) << row.text;
    }
}

struct FindRow {
    const char* sub;
    const char* text;
    int from;
    int expected;
};

// Catches a search that is 0-based, finds empty texts, or reads past the end of the text.
TEST(FindFrom, AnswersOneBasedPositionsOrZero)
{
    const FindRow rows[] = {
        {"b", "abcb", 1, 2}, {"b", "abcb", 3, 4}, {"", "abc", 1, 0},   {"", "abc", 2, 0},
        {"c", "abc", 4, 0},  {"bc", "abc", 3, 0}, {"abc", "ab", 1, 0}, {"bc", "abc", 2, 2},
        {"a", "abc", 0, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, findFrom(row.sub, row.text, row.from))
            << row.sub << " in " << row.text << " from " << row.from;
}

struct ReplaceRow {
    const char* text;
    const char* oldText;
    const char* newText;
    const char* expected;
};

// Catches a replacement that searches its own inserted text again, or loops on an empty pattern.
TEST(ReplaceAll, ReplacesEveryOccurrenceWithoutRescanningInsertedText)
{
    const ReplaceRow rows[] = {
        {"%1%1", "%1", "x%1", "x%1x%1"}, {"aaaa", "aa", "a", "aa"},  {"a b  c", " ", "_", "a_b__c"},
        {"abc", "", "x", "abc"},         {"abc", "b", "", "ac"},     {"", "a", "b", ""},
        {"aXbX", "X", "XX", "aXXbXX"},
    };
    for (const auto& row : rows) {
        std::string s = row.text;
        replaceAll(s, row.oldText, row.newText);
        EXPECT_EQ(row.expected, s) << row.text;
    }
}

struct FilterLog {
    std::vector<int> asked;
};

bool evenPositionsOnly(void* context, int position)
{
    static_cast<FilterLog*>(context)->asked.push_back(position);
    return position % 2 == 0;
}

// Catches a filter that is asked with wrong positions, or a refused occurrence that stops the scan.
TEST(ReplaceAll, AsksTheFilterForEachOccurrenceAndMovesOnOneCharacterWhenRefused)
{
    std::string s = "xxxx";
    FilterLog log;
    replaceAll(s, "x", "y", evenPositionsOnly, &log);
    EXPECT_EQ("xyxy", s);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), log.asked);
}

struct CompareRow {
    const char* a;
    const char* b;
    int sign;
};

int signOf(int value) { return (value > 0) - (value < 0); }

// Catches a comparison that folds to lower case, folds beyond a-z, compares signed bytes, or
// misorders a text and its own prefix.
TEST(CompareText, FoldsOnlyLowerCaseLatinLettersAndComparesBytesUnsigned)
{
    const CompareRow rows[] = {
        {"abc", "ABD", -1}, {"abc", "ABC", 0}, {"a", "b", -1},    {"ab", "abc", -1},
        {"abc", "ab", 1},   {"", "", 0},       {"[", "a", 1},     {"\xC0", "a", 1},
        {"\xE0", "\xC0", 1}, {"B", "a", 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.sign, signOf(compareText(row.a, row.b))) << row.a << " vs " << row.b;
    EXPECT_EQ('C' - 'D', compareText("abc", "abd"));
    EXPECT_EQ(-'C', compareText("ab", "abc"));
}

} // namespace
