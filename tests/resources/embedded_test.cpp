// The resources the program loads at run time must be the committed files, byte for byte.

#include "base/resources.h"
#include "tests/resources/resource_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {
// Catches a record set that is cut, padded or changed on its way into the program, and a resource
// registered under the wrong name.
TEST(EmbeddedResources, RecordSetsComeBackExactlyAsTheFiles)
{
    for (const char* name : { "Str1", "Str2", "Str4", "Str5", "Str6", "Str7" })
        EXPECT_EQ(readResourceFile(std::string(name) + ".txt"), loadTextResource(name)) << name;
}

// Catches a filler of the wrong length or content, which would shift every address of the output.
TEST(EmbeddedResources, FillerIsTwentyThreeThousandEightHundredThirtyTwoF)
{
    EXPECT_EQ(std::string(23832, 'F'), loadTextResource("Str3"));
}

// Catches a name lookup that answers for resources that do not exist.
TEST(EmbeddedResources, UnknownNameGivesEmptyText)
{
    EXPECT_EQ("", loadTextResource("Str8"));
    EXPECT_EQ("", loadTextResource("str1"));
}

// Catches an icon cut at its first zero byte, as a text resource would be.
TEST(EmbeddedResources, IconComesBackWholeAsTheFile)
{
    const std::string png = readResourceFile("orve.png");
    ASSERT_GT(png.size(), 100u);
    EXPECT_EQ(png, loadBinaryResource("ORVE"));
}
} // namespace
