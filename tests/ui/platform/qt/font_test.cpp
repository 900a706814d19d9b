// The window's Russian texts need a sans font with Cyrillic glyphs on the machine; without one
// every caption would show as empty boxes. This test fails on such a machine.

#include "ui/platform/qt/fonts.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {
// Catches a machine (or CI image) without a Cyrillic-capable sans font, and a mapping that picks
// a font without those glyphs.
TEST(CyrillicFont, TheSansFontInUseHasTheGlyphsOfTheCaptions)
{
    const QFont font = qtFont({"MS Sans Serif", -11, 0, 0, 1});
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(QFontInfo(font).family(), raw.familyName());
    for (const QString& caption : {QStringLiteral("Конвертировать"), QStringLiteral("Выберите прошивку"),
                                   QStringLiteral("Конвертер прошивок Ravovov")}) {
        for (const QChar ch : caption)
            EXPECT_TRUE(raw.supportsCharacter(ch)) << raw.familyName().toStdString() << " lacks U+"
                                                   << std::hex << static_cast<int>(ch.unicode());
    }
}
} // namespace
