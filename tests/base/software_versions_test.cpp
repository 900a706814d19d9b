#include "base/software_versions.h"

#include <gtest/gtest.h>

namespace {

// Catches a list in the messages that misses a version, changes their order or joins them wrongly,
// and a look-up that answers for a number no version has.
TEST(SoftwareVersions, ListedAndFoundByTheirNumbers)
{
    EXPECT_EQ("01.03.09, 01.04.02 or 01.04.03", versionList());
    const SoftwareVersion* found = findVersion("01.04.02");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ("SW_01.04.02", found->text);
    EXPECT_EQ("Str4", found->headResource);
    EXPECT_EQ("Str5", found->tailResource);
    EXPECT_EQ(nullptr, findVersion("01.04"));
    EXPECT_EQ(nullptr, findVersion("01.04.02 "));
    EXPECT_EQ(nullptr, findVersion(""));
}

} // namespace
