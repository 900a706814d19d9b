#include "elements/convertor.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <string_view>

namespace {

struct ConvertorFixture : ::testing::Test {
    DispatchOn on;
    THIConvertor element;
    Recorder out;
    void SetUp() override { element.resultOut = out.link(); }
    TData convert(TData d)
    {
        emit(linkTo<&THIConvertor::convert>(element), d);
        return d;
    }
};

// Catches a parser that skips blanks or prefixes, refuses lower case, stops at the wrong
// character, or saturates instead of wrapping at 32 bits.
TEST_F(ConvertorFixture, HexTextToInteger)
{
    element.Mode = THIConvertor::hexToInteger;
    const struct {
        const char* text;
        std::int32_t expected;
    } rows[] = {
        {"1F", 31},  {"1f", 31}, {"", 0}, {"1g2", 1}, {" 12", 0}, {"0x1F", 0}, {"$1F", 0},
        {"FFFFFFFF", -1}, {"123456789", 0x23456789}, {"7FFFFFFF", INT_MAX}, {"80000000", INT_MIN},
        {"13", 19},
        // The bytes next to each range of digits end the number, and so does a high byte.
        {"9:", 9}, {"1/", 1}, {"F@", 15}, {"FG", 15}, {"f`", 15}, {"fg", 15}, {"A\xB1", 10},
    };
    for (const auto& row : rows) {
        const TData result = convert(stringData(row.text));
        EXPECT_EQ(tagInteger, result.tag);
        EXPECT_EQ(row.expected, result.integer) << row.text;
    }
}

// Catches lower-case digits, missing or excess padding, a sign, or Digits not cut to four bits.
TEST_F(ConvertorFixture, IntegerToHexText)
{
    element.Mode = THIConvertor::integerToHex;
    const struct {
        std::int32_t digits;
        std::int32_t value;
        const char* expected;
    } rows[] = {
        {2, 19, "13"},  {2, 5, "05"},   {2, 0, "00"},   {2, 300, "12C"}, {2, -1, "FFFFFFFF"},
        {0, 0, "0"},    {16, 5, "5"},   {17, 5, "5"},   {18, 5, "05"},   {8, 255, "000000FF"},
        {15, 1, "000000000000001"},     {2, 415, "19F"}, {2, INT_MIN, "80000000"},
        {0, 0xFFFFFF, "FFFFFF"}, {0, 0x1000000, "1000000"}, {6, 1, "000001"}, {7, 1, "0000001"},
    };
    for (const auto& row : rows) {
        element.Digits = row.digits;
        const TData result = convert(integerData(row.value));
        EXPECT_EQ(tagString, result.tag);
        EXPECT_EQ(row.expected, toString(result).str()) << row.value << " with " << row.digits;
    }
}

// Catches a NULL input that is not read as 0, or a text input not converted to an Integer.
TEST_F(ConvertorFixture, IntegerToHexReadsOtherValuesAsIntegers)
{
    element.Mode = THIConvertor::integerToHex;
    element.Digits = 2;
    EXPECT_EQ("00", toString(convert(nullData())).str());
    EXPECT_EQ("12C", toString(convert(stringData("300"))).str());
    EXPECT_EQ("03", toString(convert(realData(2.5 + 0.5))).str());

    FixedValue input(integerData(26));
    element.valueIn = input.link();
    EXPECT_EQ("1A", toString(convert(integerData(1))).str());
}

// Catches a mode other than 5 or 6 that emits something.
TEST_F(ConvertorFixture, OtherModesEmitNothing)
{
    element.Mode = 0;
    convert(stringData("1F"));
    EXPECT_TRUE(out.seen.empty());
}

} // namespace
