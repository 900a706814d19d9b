#include "elements/length.h"

#include "tests/support/points.h"

#include <gtest/gtest.h>

namespace {

// Catches a length in characters of UTF-8 instead of bytes, a missing emit for the empty text,
// or a caller's record rewritten instead of a fresh Integer emitted.
TEST(Length, EmitsTheByteCountAsAFreshInteger)
{
    DispatchOn on;
    THILength element;
    FixedValue text;
    Recorder out;
    element.textIn = text.link();
    element.lengthOut = out.link();
    const struct {
        const char* text;
        std::int32_t expected;
    } rows[] = {{"", 0}, {"1080", 4}, {"Выбрать", 14}};
    for (const auto& row : rows) {
        text.answer = stringData(row.text);
        TData d = stringData("caller");
        emit(linkTo<&THILength::measure>(element), d);
        ASSERT_FALSE(out.seen.empty());
        EXPECT_EQ(tagInteger, out.seen.back().tag);
        EXPECT_EQ(row.expected, out.seen.back().integer) << row.text;
        EXPECT_EQ("caller", toString(d).str());
        TData kept;
        element.length(kept);
        EXPECT_EQ(row.expected, kept.integer);
    }
}

} // namespace
