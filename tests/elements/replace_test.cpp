#include "elements/replace.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ReplaceRow {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
};

struct ReplaceFixture : ::testing::Test {
    DispatchOn on;
    THIReplace element;
    FixedValue text;
    Recorder out;
    void SetUp() override
    {
        element.textIn = text.link();
        element.resultOut = out.link();
    }
    std::string replace(const char* source)
    {
        text.answer = stringData(source);
        TData d;
        emit(linkTo<&THIReplace::replace>(element), d);
        return toString(d).str();
    }
};

// Catches a replacement that rescans inserted text, loops on an empty pattern, or drops the text.
TEST_F(ReplaceFixture, ReplacesEveryOccurrence)
{
    const ReplaceRow rows[] = {
        {"a b  c", " ", "_", "a_b__c"}, {"aaaa", "aa", "a", "aa"}, {"abc", "", "x", "abc"},
        {"abcabc", "bc", "", "aa"},     {"aXbX", "X", "XX", "aXXbXX"}, {"abc", "z", "y", "abc"},
    };
    for (const auto& row : rows) {
        element.Pattern = row.pattern;
        element.Replacement = row.replacement;
        EXPECT_EQ(row.expected, replace(row.text)) << row.text;
    }
}

// Catches an element that stays silent on an empty text instead of emitting the empty string.
TEST_F(ReplaceFixture, AnEmptyTextIsEmittedAsTheEmptyString)
{
    element.Pattern = "a";
    EXPECT_EQ("", replace(""));
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ(tagString, out.seen[0].tag);
}

// Answers a fixed sequence of skip decisions, one per pull.
struct SkipAnswers {
    std::vector<int> answers;
    std::size_t asked = 0;
    void value(TData& answer) { makeInteger(answer, answers[asked++]); }
};

// Catches skipIn being read once per call instead of once per occurrence, or ignored.
TEST_F(ReplaceFixture, SkipInSparesSingleOccurrences)
{
    SkipAnswers skip{{1, 0, 1}};
    element.skipIn = linkTo<&SkipAnswers::value>(skip);
    element.Pattern = "x";
    element.Replacement = "y";
    EXPECT_EQ("x.y.x", replace("x.x.x"));
    EXPECT_EQ(3u, skip.asked);
}

// Catches a reading order other than text, pattern, replacement when all come in one event.
TEST_F(ReplaceFixture, ReadsTextPatternAndReplacementFromTheIncomingChain)
{
    element.textIn = TLink{};
    ValueChain chain{stringData("a-b"), stringData("-"), stringData("+")};
    emit(linkTo<&THIReplace::replace>(element), chain.head);
    EXPECT_EQ("a+b", toString(chain.head).str());
}

} // namespace
