#include "elements/counter.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct CounterFixture : ::testing::Test {
    DispatchOn on;
    THICounter counter;
    Recorder out;
    void SetUp() override
    {
        counter.Default = 1;
        counter.Min = 1;
        counter.Max = 77;
        counter.Step = 2;
        counter.countOut = out.link();
    }
    std::int32_t next()
    {
        TData d = stringData("ignored");
        emit(linkTo<&THICounter::next>(counter), d);
        EXPECT_EQ(tagInteger, d.tag);
        return d.integer;
    }
    std::int32_t value()
    {
        TData d;
        counter.count(d);
        return d.integer;
    }
};

// Catches a counter that wraps one step late, keeps the overshoot, or emits on reset.
TEST_F(CounterFixture, CountsUpAndWrapsToMin)
{
    EXPECT_EQ(1, value());
    std::vector<std::int32_t> counts;
    for (int i = 0; i < 39; ++i)
        counts.push_back(next());
    EXPECT_EQ(3, counts.front());
    EXPECT_EQ(77, counts[37]);
    EXPECT_EQ(1, counts.back());
    EXPECT_EQ(39u, out.seen.size());

    next();
    TData d;
    counter.reset(d);
    EXPECT_EQ(1, value());
    EXPECT_EQ(40u, out.seen.size());
}

// Catches a downward counter that resets to Min or wraps to Min.
TEST_F(CounterFixture, CountsDownAndWrapsToMax)
{
    counter.Direction = 1;
    TData d;
    counter.reset(d);
    EXPECT_EQ(77, value());
    EXPECT_EQ(75, next());
    counter.Default = 1;
    EXPECT_EQ(77, next());
}

// Catches a step that overflows 32 bits and lands outside the bounds instead of wrapping.
TEST_F(CounterFixture, AStepBeyondTheIntegerRangeStillWraps)
{
    counter.Min = 0;
    counter.Max = INT_MAX;
    counter.Step = 1;
    counter.Default = INT_MAX;
    EXPECT_EQ(0, next());

    counter.Direction = 1;
    counter.Min = INT_MIN;
    counter.Max = 5;
    counter.Default = INT_MIN;
    EXPECT_EQ(5, next());
}

// Catches a counter that clamps a Default outside its bounds instead of stepping from it.
TEST_F(CounterFixture, ADefaultOutsideTheBoundsIsNotChecked)
{
    counter.Default = 100;
    EXPECT_EQ(100, value());
    EXPECT_EQ(1, next());
    counter.Default = -10;
    EXPECT_EQ(-8, next());
}

} // namespace
