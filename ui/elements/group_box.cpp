/*
 * Creates the group box control at construction, clears its extended style, and sets its caption
 * text on request.
 */
#include "ui/elements/group_box.h"

#include "ui/platform/controls.h"

THIGroupBox::THIGroupBox(Control* parent) : THIWin(parent)
{
    adoptControl(createGroupBox(parent, "GroupBox"));
    control()->setExStyle(0);
}

void THIGroupBox::setCaption(std::string_view caption)
{
    control()->setText(Str(caption));
}
