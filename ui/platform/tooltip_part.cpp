/*
 * Setters of a tooltip's state. Each stores its values and notifies the owner with
 * Property::tooltip, without comparing them to the old ones, so setting the same values notifies
 * again.
 */
#include "ui/platform/tooltip_part.h"

#include "ui/platform/control.h"

void TooltipPart::addTool(Control& tool, std::uint32_t flags)
{
    // A tooltip serves one tool: a new addTool replaces the previous one, and only a pointer is
    // kept.
    tool_ = &tool;
    toolFlags_ = flags;
    owner_.notify(Property::tooltip);
}

void TooltipPart::removeTool()
{
    tool_ = nullptr;
    // Clearing the tool also clears its flags.
    toolFlags_ = 0;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setTitle(std::string_view title)
{
    title_ = title;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setDelays(int initialDelay, int autoHide)
{
    initialDelay_ = initialDelay;
    autoHide_ = autoHide;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setColors(std::uint32_t background, std::uint32_t text)
{
    background_ = background;
    textColor_ = text;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setMargin(int margin)
{
    margin_ = margin;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setTracking(bool on)
{
    tracking_ = on;
    owner_.notify(Property::tooltip);
}

void TooltipPart::setTrackPosition(int x, int y)
{
    trackX_ = x;
    trackY_ = y;
    owner_.notify(Property::tooltip);
}
