#include "elements/if_else.h"

#include "elements/counter.h"
#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct CompareRow {
    std::uint8_t comparison;
    TData first;
    TData second;
    bool holds;
};

TData streamData()
{
    TData d;
    makeStream(d, nullptr);
    return d;
}

// Catches comparisons by the wrong type, case-insensitive equality, signed-byte ordering,
// NULL operands compared by Comparison, and comparisons above 5 that hold.
TEST(ComparisonHolds, DecidesByTheTypeOfTheFirstOperand)
{
    const CompareRow rows[] = {
        {1, stringData("abc"), stringData("ABD"), true},
        {0, stringData("abc"), stringData("ABC"), false},
        {3, stringData("abc"), stringData("ABC"), true},
        {4, stringData("abc"), stringData("ABC"), true},
        {5, stringData("abc"), stringData("ABC"), true},
        {2, stringData("\xC0"), stringData("a"), true},
        {1, stringData("ab"), stringData("abc"), true},
        {2, stringData("a"), integerData(1), true},
        {0, nullData(), nullData(), true},
        {1, nullData(), nullData(), true},
        {5, nullData(), nullData(), true},
        {0, nullData(), integerData(0), false},
        {0, integerData(5), stringData("5"), true},
        {0, integerData(5), realData(4.6), true},
        {1, integerData(-1), integerData(1), true},
        {2, integerData(41), realData(40.0), true},
        {2, integerData(40), realData(40.0), false},
        {0, realData(2.5), stringData("2.5"), true},
        {1, realData(2.5), integerData(3), true},
        {4, realData(2.5), nullData(), true},
        {6, integerData(1), integerData(1), false},
        {0, streamData(), streamData(), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.holds, comparisonHolds(row.comparison, row.first, row.second))
            << "comparison " << int(row.comparison) << ": " << toString(row.first).str() << " vs "
            << toString(row.second).str();
}

struct IfElseFixture : ::testing::Test {
    DispatchOn on;
    THIIf_else element;
    Recorder yes, no;
    void SetUp() override
    {
        element.trueOut = yes.link();
        element.falseOut = no.link();
    }
};

// Catches a loop test that hands on a rewritten record, or compares the counter the wrong way.
TEST_F(IfElseFixture, EndsACounterLoopAtFortyAndPassesTheRecordUnchanged)
{
    THICounter counter;
    counter.Default = 1;
    counter.Min = 1;
    counter.Max = 77;
    counter.Step = 2;
    element.Comparison = THIIf_else::greater;
    element.Op2 = realData(40.0);
    element.op1In = linkTo<&THICounter::count>(counter);
    for (int pass = 0; pass < 21; ++pass) {
        TData d = stringData("B");
        emit(linkTo<&THIIf_else::compare>(element), d);
        EXPECT_EQ(tagString, d.tag);
        EXPECT_EQ("B", toString(d).str());
        TData ignored;
        counter.next(ignored);
    }
    EXPECT_EQ(20u, no.seen.size());
    ASSERT_EQ(1u, yes.seen.size());
    EXPECT_EQ("B", yes.texts()[0]);
}

// Catches operands read out of order from the incoming chain, or an emitted record that lost it.
TEST_F(IfElseFixture, TakesBothOperandsFromTheIncomingChainInOrder)
{
    element.Comparison = THIIf_else::less;
    ValueChain chain{integerData(3), integerData(5)};
    const TData* second = chain.head.next;
    emit(linkTo<&THIIf_else::compare>(element), chain.head);
    ASSERT_EQ(1u, yes.seen.size());
    EXPECT_EQ(3, chain.head.integer);
    EXPECT_EQ(second, chain.head.next);
}

// Catches properties that lose to the incoming value, or inputs answering Break taken as values.
TEST_F(IfElseFixture, PropertiesAndInputsComeBeforeTheIncomingValue)
{
    element.Comparison = THIIf_else::equal;
    element.Op1 = stringData("x");
    TData d = stringData("x");
    emit(linkTo<&THIIf_else::compare>(element), d);
    ASSERT_EQ(1u, yes.seen.size());
    // The second operand was the arriving value itself, and the record still goes on as it came.
    EXPECT_EQ(tagString, yes.seen[0].tag);
    EXPECT_EQ("x", yes.texts()[0]);

    TData breakRecord;
    breakRecord.tag = tagBreak;
    FixedValue breaking(breakRecord);
    FixedValue other(stringData("y"));
    element.op1In = breaking.link();
    element.op2In = other.link();
    TData e = integerData(0);
    emit(linkTo<&THIIf_else::compare>(element), e);
    EXPECT_EQ(1u, no.seen.size());
}

} // namespace
