#include "elements/copy.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>

namespace {

struct CopyRow {
    std::uint8_t direction;
    std::int32_t position;
    std::int32_t count;
    const char* expected;
};

struct CopyFixture : ::testing::Test {
    DispatchOn on;
    THICopy element;
    FixedValue source{stringData("ABCDEFGH")};
    Recorder out;
    void SetUp() override
    {
        element.textIn = source.link();
        element.resultOut = out.link();
    }
    void copy(TData& d) { emit(linkTo<&THICopy::copy>(element), d); }
};

// Catches an off-by-one in either direction, a window shifted into the text instead of cut at
// its start, a piece running past the end, and overflow with extreme positions and counts.
TEST_F(CopyFixture, CutsTheWindowFromEitherEnd)
{
    const CopyRow rows[] = {
        {0, 3, 2, "CD"},  {0, 7, 5, "GH"},        {0, 0, 3, "AB"},       {0, -1, 3, "A"},
        {0, 9, 2, ""},    {0, 1, 8, "ABCDEFGH"},  {0, 1, 100, "ABCDEFGH"}, {0, 2, 0, ""},
        {0, 2, -1, ""},   {0, INT_MAX, INT_MAX, ""}, {0, INT_MIN, INT_MAX, ""},
        {1, 1, 1, "H"},   {1, 2, 1, "G"},         {1, 1, 3, "FGH"},      {1, 7, 3, "AB"},
        {1, 8, 1, "A"},   {1, 9, 1, ""},          {1, 1, 9, "ABCDEFGH"}, {1, INT_MIN, INT_MAX, ""},
        {2, 3, 2, "CD"},
    };
    for (const auto& row : rows) {
        element.Direction = row.direction;
        element.Position = row.position;
        element.Count = row.count;
        TData d;
        copy(d);
        EXPECT_EQ(tagString, d.tag);
        EXPECT_EQ(row.expected, toString(d).str())
            << "direction " << int(row.direction) << " position " << row.position << " count " << row.count;
    }
    EXPECT_EQ(std::size(rows), out.seen.size());
}

// Catches a copy that emits something, or spoils the caller's record, when the text is empty.
TEST_F(CopyFixture, AnEmptyTextEmitsNothing)
{
    source.answer = stringData("");
    element.Position = 1;
    element.Count = 2;
    TData d = integerData(5);
    copy(d);
    EXPECT_TRUE(out.seen.empty());
    EXPECT_EQ(tagInteger, d.tag);
    EXPECT_EQ(5, d.integer);
}

// Catches a reading order other than text, position, count when all three come in one event.
TEST_F(CopyFixture, ReadsTextPositionAndCountFromTheIncomingChain)
{
    element.textIn = TLink{};
    ValueChain chain{stringData("ABCDEFGH"), integerData(2), integerData(3)};
    copy(chain.head);
    EXPECT_EQ("BCD", toString(chain.head).str());
}

// Catches data inputs that lose to the properties.
TEST_F(CopyFixture, ConnectedInputsWinOverProperties)
{
    FixedValue position(integerData(3)), count(stringData("2"));
    element.positionIn = position.link();
    element.countIn = count.link();
    element.Position = 1;
    element.Count = 8;
    TData d;
    copy(d);
    EXPECT_EQ("CD", toString(d).str());
}

// Catches a whole-text piece that is copied instead of shared with the source.
TEST_F(CopyFixture, AWholeTextPieceSharesTheSourceBuffer)
{
    element.Position = 1;
    element.Count = 8;
    TData d;
    copy(d);
    EXPECT_TRUE(d.string.sharesWith(source.answer.string));
}

} // namespace
