#include "elements/chanel_to_index.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

namespace {

// Catches an element that passes on the incoming value or a fixed index instead of the index of
// the link that reached it.
TEST(ChanelToIndex, EmitsTheIndexOfTheLinkThatFired)
{
    DispatchOn on;
    THIChanelToIndex element;
    Recorder out;
    element.indexOut = out.link();
    TData d = stringData("x");
    emit(linkTo<&THIChanelToIndex::enter>(element, 1), d);
    TData e = integerData(9);
    emit(linkTo<&THIChanelToIndex::enter>(element, 0), e);
    ASSERT_EQ(2u, out.seen.size());
    EXPECT_EQ(tagInteger, out.seen[0].tag);
    EXPECT_EQ(1, out.seen[0].integer);
    EXPECT_EQ(0, out.seen[1].integer);
    EXPECT_EQ(1, d.integer);
}

} // namespace
