#include "base/resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

namespace {

using namespace std::string_view_literals;

const TextResource testTexts[] = {
    {"TestGreeting", "hello\0after the end"sv},
    {"TestEmpty", ""sv},
};

// Catches a loader that returns text past the terminating zero, or something for unknown names.
TEST(LoadTextResource, AnswersTheTextUpToItsZeroAndNothingForUnknownNames)
{
    registerTextResources(std::begin(testTexts), std::end(testTexts));
    EXPECT_EQ("hello", loadTextResource("TestGreeting"));
    EXPECT_EQ("", loadTextResource("TestEmpty"));
    EXPECT_EQ("", loadTextResource("NoSuchText"));
}

} // namespace
