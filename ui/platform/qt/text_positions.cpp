/*
 * Both position conversions step through the model's UTF-8 bytes one character at a time with
 * stepAt, so a byte offset and a widget position are counted the same way. displayText makes the
 * matching text, where an invalid byte becomes one replacement character and, in multi-line text,
 * a CR LF or lone CR becomes one '\n'.
 */
#include "ui/platform/qt/text_positions.h"

#include <algorithm>

namespace {
struct Step {
    int bytes;
    int units;
};

// The bytes and UTF-16 units of the character at `i`. An invalid byte stands alone, as
// QString::fromUtf8 replaces it by one replacement character.
Step stepAt(std::string_view text, std::size_t i, bool multiLine)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // In multi-line text a CR LF takes two bytes but one unit, because displayText turns it into a
    // single '\n'.
    if (multiLine && lead == '\r')
        return {i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1, 1};
    // A lead byte of C0, C1, F5 and above, or a stray continuation byte, falls to length 1. E2,
    // for example, gives length 3.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
    if (i + static_cast<std::size_t>(length) > text.size())
        return {1, 1};
    for (int k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
            return {1, 1};
    // Four-byte characters become a UTF-16 surrogate pair: F0 9F 98 80 counts 4 bytes and 2 units.
    return {length, length == 4 ? 2 : 1};
}
} // namespace

QString displayText(std::string_view bytes, bool multiLine)
{
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (multiLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

int displayPosition(std::string_view bytes, int offset, bool multiLine)
{
    // An offset inside a character counts the whole character. For "é" (C3 A9), offset 1 steps to
    // 2 and gives 1 unit.
    const auto end = static_cast<std::size_t>(std::clamp(offset, 0, static_cast<int>(bytes.size())));
    int units = 0;
    for (std::size_t i = 0; i < end;) {
        const Step step = stepAt(bytes, i, multiLine);
        i += static_cast<std::size_t>(step.bytes);
        units += step.units;
    }
    return units;
}

int modelOffset(std::string_view bytes, int position, bool multiLine)
{
    std::size_t i = 0;
    // A position past the end stops at the byte length. A position inside a surrogate pair rounds
    // up to the end of that character.
    for (int units = 0; i < bytes.size() && units < position;) {
        const Step step = stepAt(bytes, i, multiLine);
        i += static_cast<std::size_t>(step.bytes);
        units += step.units;
    }
    return static_cast<int>(i);
}
