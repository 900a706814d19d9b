/*
 * Wraps a radio button control and turns its clicks into clickOut events.
 */
#include "ui/elements/radio_button.h"

#include "ui/platform/controls.h"

THIRadioButton::THIRadioButton(Control* parent) : THIWin(parent)
{
    // The control is made in the constructor, not in setup.
    adoptControl(createRadioButton(parent, {}));
    control()->setHandler(Notification::click, callbackTo<&THIRadioButton::onClick>(*this));
}

void THIRadioButton::select(TData& data)
{
    if (isTrue(data))
        control()->click();
    else
        control()->setChecked(false);
}

void THIRadioButton::setCaption(std::string_view caption)
{
    control()->setText(Str(caption));
}

void THIRadioButton::setUnchecked(bool unchecked)
{
    // False leaves the check state as it is.
    if (unchecked)
        control()->setChecked(false);
}
