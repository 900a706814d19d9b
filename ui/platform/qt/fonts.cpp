#include "ui/platform/qt/fonts.h"

#include <QFontDatabase>

#include <array>
#include <cstdlib>

namespace {
constexpr int classicFaceStretch = 90;

// Faces of the old desktop that were sans fonts; the model still names them.
bool isClassicSansFace(const QString& face)
{
    static const std::array<QString, 8> faces{
        QString(),           QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"),
        QStringLiteral("Arial"),        QStringLiteral("Segoe UI"),
    };
    for (const QString& known : faces)
        if (face.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QString sansFamily()
{
    // Asking the font database costs a fontconfig search, and labels measure their texts on every
    // change: ask once.
    static const QString family = [] {
        const QString preferred = QStringLiteral("DejaVu Sans");
        return QFontDatabase::hasFamily(preferred) ? preferred
                                                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont qtFont(const FontSpec& description)
{
    const QString face = QString::fromUtf8(description.face.data(), static_cast<qsizetype>(description.face.size()));
    const bool classic = isClassicSansFace(face);
    QFont font(classic ? sansFamily() : face);
    // The classic dialog face is about a tenth narrower than DejaVu Sans at the same height, and
    // the windows were laid out for it: narrowed, the captions fit their controls.
    if (classic)
        font.setStretch(classicFaceStretch);
    if (description.height < 0) {
        font.setPixelSize(-description.height);
    } else if (description.height > 0) {
        // A positive height is the whole cell, of which the characters take about four fifths.
        font.setPixelSize(std::max(1, description.height * 4 / 5));
    }
    font.setBold((description.style & 1) != 0);
    font.setItalic((description.style & 2) != 0);
    font.setUnderline((description.style & 4) != 0);
    font.setStrikeOut((description.style & 8) != 0);
    return font;
}
