#include "elements/do_data.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

namespace {

struct DoDataFixture : ::testing::Test {
    DispatchOn on;
    THIDoData element;
    Recorder out;
    void SetUp() override { element.dataOut = out.link(); }

    TData sendOnce(TData incoming)
    {
        emit(linkTo<&THIDoData::send>(element), incoming);
        return incoming;
    }
};

// Catches an element that passes its incoming value on instead of its own.
TEST_F(DoDataFixture, WithoutInputOrDataItEmitsNull)
{
    const TData after = sendOnce(stringData("x"));
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ(tagNull, out.seen[0].tag);
    EXPECT_EQ(tagNull, after.tag);
}

// Catches a Data property that is ignored when the input is unconnected.
TEST_F(DoDataFixture, WithoutInputItEmitsData)
{
    element.Data = stringData("abc");
    sendOnce(integerData(1));
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ("abc", toString(out.seen[0]).str());
}

// Catches an input that answers Break being taken as a value.
TEST_F(DoDataFixture, AnInputAnsweringBreakGivesData)
{
    TData breakRecord;
    breakRecord.tag = tagBreak;
    FixedValue breaking(breakRecord);
    element.dataIn = breaking.link();
    element.Data = stringData("fallback");
    sendOnce(nullData());
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ("fallback", toString(out.seen[0]).str());
}

// Catches a connected input that answers nothing being replaced by Data.
TEST_F(DoDataFixture, AnInputThatAnswersNothingGivesNullNotData)
{
    SilentValue silent;
    element.dataIn = silent.link();
    element.Data = stringData("fallback");
    sendOnce(nullData());
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ(tagNull, out.seen[0].tag);
}

// Catches a pulled value that is copied to a fresh record instead of riding on the caller's.
TEST_F(DoDataFixture, ThePulledValueTravelsOnTheCallersRecord)
{
    FixedValue value(integerData(12));
    element.dataIn = value.link();
    element.Data = stringData("fallback");
    const TData after = sendOnce(stringData("x"));
    ASSERT_EQ(1u, out.seen.size());
    EXPECT_EQ(12, out.seen[0].integer);
    EXPECT_EQ(tagInteger, after.tag);
    EXPECT_EQ(12, after.integer);
}

} // namespace
