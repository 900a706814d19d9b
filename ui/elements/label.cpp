/*
 * Creates a static text control at construction that reports clicks. The caption is set after the
 * base setup, and the font is swapped while the mouse hovers.
 */
#include "ui/elements/label.h"

#include "ui/platform/controls.h"

THILabel::THILabel(Control* parent) : THIWin(parent)
{
    adoptControl(createLabel(parent));
    control()->setHandler(Notification::click, callbackTo<&THILabel::onClick>(*this));
}

void THILabel::setup()
{
    THIWin::setup();
    control()->setText(Str(Caption));
}

void THILabel::setCaption(TData& data)
{
    control()->setText(readString(data, captionIn, Str()));
}

void THILabel::setAutoSize(bool on)
{
    control()->setAutoSize(on);
}

void THILabel::setAlignment(std::uint8_t alignment)
{
    control()->setTextAlignment(alignment);
}

void THILabel::mouseEnter()
{
    THIWin::mouseEnter();
    // With no hover colour and no underline, the font is never touched. A colour of 0 means no
    // hover colour.
    if (HoverFontColor == 0 && !HoverUnderline)
        return;
    FontSpec font = control()->font();
    if (HoverFontColor != 0)
        font.color = HoverFontColor;
    if (HoverUnderline)
        font.style |= fontUnderline;
    control()->setFont(font);
}

void THILabel::mouseLeave()
{
    THIWin::mouseLeave();
    if (HoverFontColor == 0 && !HoverUnderline)
        return;
    FontSpec font = control()->font();
    // Leaving restores the colour from Font.Color and clears only the underline bit, keeping the
    // other style bits.
    if (HoverFontColor != 0)
        font.color = Font.Color;
    if (HoverUnderline)
        font.style &= static_cast<std::uint8_t>(~fontUnderline);
    control()->setFont(font);
}
