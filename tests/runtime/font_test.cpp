#include "runtime/font.h"

#include <gtest/gtest.h>

namespace {

int dpiReads = 0;
int screen96() { ++dpiReads; return 96; }
int screen120() { ++dpiReads; return 120; }

struct FontFixture : ::testing::Test {
    void SetUp() override { dpiReads = 0; }
    void TearDown() override { setScreenDpiSource(nullptr); }
};

// Catches a height with the wrong sign or rounding, or a resolution read on every call.
TEST_F(FontFixture, HeightIsNegativeTruncatedAndTheResolutionIsReadOnce)
{
    setScreenDpiSource(&screen96);
    EXPECT_EQ(-11, fontHeight(8));
    EXPECT_EQ(-13, fontHeight(10));
    EXPECT_EQ(0, fontHeight(0));
    EXPECT_EQ(1, dpiReads);

    setScreenDpiSource(&screen120);
    EXPECT_EQ(-13, fontHeight(8));
    EXPECT_EQ(-10, fontHeight(6));
    EXPECT_EQ(2, dpiReads);
}

// Catches a font record with its fields mixed up.
TEST_F(FontFixture, MakeFontRecKeepsEveryField)
{
    const TFontRec font = makeFontRec("MS Sans Serif", 8, 0x05, 0x00FF0000, 1);
    EXPECT_EQ("MS Sans Serif", font.Name);
    EXPECT_EQ(8, font.Size);
    EXPECT_EQ(0x05, font.Style);
    EXPECT_EQ(0x00FF0000u, font.Color);
    EXPECT_EQ(1, font.CharSet);
}

} // namespace
