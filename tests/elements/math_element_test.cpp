#include "elements/math_element.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

namespace {

struct MathFixture : ::testing::Test {
    DispatchOn on;
    THIMath element;
    Recorder out;
    void SetUp() override { element.resultOut = out.link(); }
    TData compute(TData d)
    {
        emit(linkTo<&THIMath::compute>(element), d);
        EXPECT_FALSE(out.seen.empty());
        return out.seen.empty() ? TData{} : out.seen.back();
    }
};

// Catches truncation or rounding of halves away from zero, saturation instead of keeping the low
// 32 bits, and a Real result type that still rounds.
TEST_F(MathFixture, RoundsIntegerSumsToEvenAndKeepsRealSums)
{
    FixedValue first;
    element.op1In = first.link();
    const struct {
        std::uint8_t resultType;
        double addend;
        std::uint8_t tag;
        double expected;
    } rows[] = {
        {0, 2.5, tagInteger, 2},   {0, 3.5, tagInteger, 4},   {0, -2.5, tagInteger, -2},
        {1, 19.0, tagReal, 19.0},  {1, 2.5, tagReal, 2.5},    {0, 4294967303.0, tagInteger, 7},
    };
    for (const auto& row : rows) {
        element.ResultType = row.resultType;
        first.answer = realData(row.addend);
        const TData sum = compute(nullData());
        EXPECT_EQ(row.tag, sum.tag) << row.addend;
        EXPECT_DOUBLE_EQ(row.expected, sum.tag == tagInteger ? sum.integer : sum.real) << row.addend;
    }
}

// Catches addends not taken in order from the incoming chain when nothing is wired.
TEST_F(MathFixture, TakesBothAddendsFromTheIncomingChain)
{
    ValueChain chain{integerData(7), integerData(5)};
    EXPECT_EQ(12, compute(chain.head).integer);
}

// Catches an Op1 of 0 taken as the addend although 0 means "from the incoming value".
TEST_F(MathFixture, AZeroPropertyTakesTheAddendFromTheIncomingValue)
{
    element.Op2 = 1.0;
    EXPECT_EQ(10, compute(integerData(9)).integer);
    EXPECT_EQ(1, compute(nullData()).integer);
}

// Catches addends read from texts by another rule than the real conversion.
TEST_F(MathFixture, ReadsTextAddendsAsReals)
{
    FixedValue first(stringData("2.5")), second(stringData("1,5"));
    element.op1In = first.link();
    element.op2In = second.link();
    element.ResultType = 1;
    EXPECT_DOUBLE_EQ(17.5, compute(nullData()).real);
}

} // namespace
