#include "ui/elements/font.h"

#include "ui/platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace {

/// A screen that counts how often its resolution is asked for.
class CountingScreen : public HeadlessBackend {
public:
    int screenDpi() override
    {
        ++reads;
        return HeadlessBackend::screenDpi();
    }
    int reads = 0;
};

// Catches a height with the wrong sign or rounding, or a resolution read on every call.
TEST(FontTest, HeightIsNegativeTruncatedAndTheResolutionIsReadOnce)
{
    CountingScreen screen;
    Backend* previous = installBackend(&screen);
    screen.setScreenDpi(96);
    EXPECT_EQ(-11, fontHeight(8));
    EXPECT_EQ(-13, fontHeight(10));
    EXPECT_EQ(0, fontHeight(0));
    EXPECT_EQ(1, screen.reads);

    screen.setScreenDpi(120);
    EXPECT_EQ(-13, fontHeight(8));
    EXPECT_EQ(-10, fontHeight(6));
    EXPECT_EQ(2, screen.reads);
    installBackend(previous);
}

// Catches a font record with its fields mixed up.
TEST(FontTest, MakeFontRecKeepsEveryField)
{
    const TFontRec font = makeFontRec("MS Sans Serif", 8, 0x05, 0x00FF0000, 1);
    EXPECT_EQ("MS Sans Serif", font.Name);
    EXPECT_EQ(8, font.Size);
    EXPECT_EQ(0x05, font.Style);
    EXPECT_EQ(0x00FF0000u, font.Color);
    EXPECT_EQ(1, font.CharSet);
}

} // namespace
