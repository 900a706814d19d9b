#include "runtime/data.h"

#include "runtime/link.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct TextToInteger {
    const char* text;
    std::int32_t expected;
};

// Catches a parser that skips blanks, refuses a plus sign, stops at the wrong character or
// traps instead of wrapping modulo 2^32.
TEST(StringToInteger, FollowsTheSignAndDigitsRule)
{
    const TextToInteger rows[] = {
        {"", 0}, {"12ab", 12}, {" 5", 0}, {"-7", -7}, {"+42", 42}, {"4e2", 4}, {"-", 0},
        {"007", 7}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"4294967297", 1},
        {"1 000", 1}, {"--1", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, toInteger(stringData(row.text))) << '"' << row.text << '"';
}

struct TextToReal {
    const char* text;
    double expected;
};

// Catches a locale-style parser: the rule skips stray characters, stops at a second point and
// takes an exponent from whatever follows E.
TEST(StringToReal, ScansDigitsPointsAndExponent)
{
    const TextToReal rows[] = {
        {"", 0.0},     {"1.2.3", 1.2},  {"1e3", 1000.0}, {"-.5", -0.5}, {"1,5", 15.0},
        {"2 5", 25.0}, {"+3", 3.0},     {"2.5E-1", 0.25}, {"abc", 0.0}, {"12.75", 12.75},
        {"-1e2", -100.0}, {"007", 7.0}, {"-", 0.0}, {"123456789012345", 123456789012345.0},
        {"-1234567890123456", -1234567890123456.0},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(row.expected, toReal(stringData(row.text))) << '"' << row.text << '"';
}

struct RealToText {
    double value;
    const char* expected;
};

// Catches a formatter with the wrong number of significant digits, exponent notation, or
// leftover zeros and points.
TEST(RealToString, WritesFifteenSignificantDigitsWithoutExponent)
{
    const RealToText rows[] = {
        {0.0, "0"},
        {2.5, "2.5"},
        {100.0, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1, "0.1"},
        {-1234.5, "-1234.5"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {0.001, "0.001"},
        {-0.5, "-0.5"},
        {19.0, "19"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, toString(realData(row.value)).str()) << row.value;
}

// Catches an integer text with leading zeros, a plus sign or a lost minus.
TEST(IntegerToString, WritesPlainDecimal)
{
    EXPECT_EQ("-12", toString(integerData(-12)).str());
    EXPECT_EQ("0", toString(integerData(0)).str());
    EXPECT_EQ("-2147483648", toString(integerData(INT_MIN)).str());
    EXPECT_EQ("", toString(nullData()).str());
}

struct RealToInteger {
    double value;
    std::int32_t expected;
};

// Catches truncation, rounding of halves away from zero, and saturation instead of keeping the
// low 32 bits.
TEST(RealToInteger, RoundsHalvesToEvenAndWrapsTo32Bits)
{
    const RealToInteger rows[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {-2.6, -3},
        {2147483648.0, INT_MIN}, {4294967301.0, 5}, {-2147483649.0, INT_MAX},
        {1e20, 1661992960},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, toInteger(realData(row.value))) << row.value;
}

// Catches real conversions that lose the integer value or read other tags as numbers.
TEST(ToReal, TakesIntegersExactlyAndOtherTagsAsZero)
{
    EXPECT_DOUBLE_EQ(-7.0, toReal(integerData(-7)));
    EXPECT_DOUBLE_EQ(2.25, toReal(realData(2.25)));
    EXPECT_DOUBLE_EQ(0.0, toReal(nullData()));
}

struct IndexRow {
    TData value;
    std::int32_t expected;
};

// Catches an index conversion that treats a text without digits as index 0.
TEST(ToIndex, AnswersMinusOneForTextsThatAreNoNumber)
{
    const IndexRow rows[] = {
        {integerData(5), 5},      {realData(2.5), 2},       {stringData(""), -1},
        {stringData("abc"), -1},  {stringData("0"), 0},     {stringData("07"), 7},
        {stringData("-3"), -3},   {stringData("x0"), -1},   {stringData("00"), 0},
        {nullData(), -1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.expected, toIndex(row.value)) << toString(row.value).str();
}

// Catches a truth test that treats NULL, empty texts or the text "0" as false.
TEST(IsTrue, IsFalseOnlyForIntegerZero)
{
    EXPECT_TRUE(isTrue(nullData()));
    EXPECT_FALSE(isTrue(integerData(0)));
    EXPECT_TRUE(isTrue(integerData(-1)));
    EXPECT_TRUE(isTrue(stringData("0")));
    EXPECT_TRUE(isTrue(stringData("")));
    EXPECT_TRUE(isTrue(realData(0.0)));
}

// Catches constructors that keep a stale Next from the record they overwrite.
TEST(MakeValue, ClearsNext)
{
    TData behind = integerData(2);
    TData d;
    d.next = &behind;
    makeString(d, "x");
    EXPECT_EQ(tagString, d.tag);
    EXPECT_EQ(nullptr, d.next);
}

// Catches a copy that still shares records with its source, or that copies past a NULL record.
TEST(CopyChain, MakesAnIndependentCopyThatEndsAtANullRecord)
{
    TData third = integerData(3);
    TData second = stringData("b");
    second.next = &third;
    TData first = integerData(1);
    first.next = &second;

    TData copy;
    copyChain(copy, first);
    ASSERT_NE(nullptr, copy.next);
    EXPECT_NE(&second, copy.next);
    EXPECT_EQ("b", toString(*copy.next).str());
    ASSERT_NE(nullptr, copy.next->next);
    EXPECT_EQ(3, toInteger(*copy.next->next));
    EXPECT_EQ(nullptr, copy.next->next->next);

    second.string = Str("changed");
    EXPECT_EQ("b", toString(*copy.next).str());
    freeChain(copy);
    EXPECT_EQ(nullptr, copy.next);

    TData afterNull = integerData(9);
    TData nullHead;
    nullHead.next = &afterNull;
    TData nullCopy;
    copyChain(nullCopy, nullHead);
    EXPECT_EQ(nullptr, nullCopy.next);
}

} // namespace
