// Progress bars, forms (status bar, icon, window state, opacity) and tooltips.

#include "ui/platform/control.h"

#include <algorithm>

// Each progress setter stores its values without checking them (a minimum above the maximum, or a
// position outside the range, is kept as given) and always notifies the progress property, even
// when nothing changed.
void Control::setProgressRange(int min, int max)
{
    progress_.min = min;
    progress_.max = max;
    notify(Property::progress);
}

void Control::setProgressPosition(int position)
{
    progress_.position = position;
    notify(Property::progress);
}

void Control::setProgressBarColor(std::uint32_t color)
{
    progress_.barColor = color;
    notify(Property::progress);
}

// The grip setting is kept even before a status bar exists but is only reported once there is one;
// setStatusText creates it later and reports the whole bar then.
void Control::setSizeGrip(bool on)
{
    statusBar_.sizeGrip = on;
    if (statusBar_.exists)
        notify(Property::statusBar);
}

void Control::setStatusText(int index, std::string_view text)
{
    // A status bar has at most 256 parts; any other index names nothing.
    if (index < 0 || index > simplePartIndex)
        return;
    // The first text given creates the status bar; it starts in simple mode only when that first
    // text goes to the simple part.
    if (!statusBar_.exists) {
        statusBar_.exists = true;
        statusBar_.simple = index == simplePartIndex;
    }
    if (index == simplePartIndex) {
        statusBar_.simpleText = text;
    } else {
        // Growing the part list re-splits every part evenly, so edges set earlier through
        // setStatusPartEdge are lost.
        if (static_cast<int>(statusBar_.parts.size()) <= index)
            splitStatusParts(index + 1);
        statusBar_.simple = false;
        statusBar_.parts[static_cast<std::size_t>(index)].text = text;
    }
    notify(Property::statusBar);
}

// For a client width of 300 and a count of 3, the right edges become 100, 200 and -1; only the
// last part gets -1.
void Control::splitStatusParts(int count)
{
    const int width = clientSize().width;
    statusBar_.parts.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        statusBar_.parts[static_cast<std::size_t>(i)].right = i + 1 < count ? width * (i + 1) / count : -1;
}

// This is 0 until a status text has created the bar, so setStatusPartEdge ignores every index
// before then.
int Control::statusPartCount() const
{
    return statusBar_.exists ? static_cast<int>(statusBar_.parts.size()) : 0;
}

void Control::setStatusPartEdge(int index, int right)
{
    if (index < 0 || index >= statusPartCount())
        return;
    statusBar_.parts[static_cast<std::size_t>(index)].right = right;
    notify(Property::statusBar);
}

void Control::setStatusBarVisible(bool visible)
{
    if (statusBar_.visible == visible)
        return;
    statusBar_.visible = visible;
    notify(Property::statusBar);
}

// An empty icon falls back to the parent's icon, and to the loaded resource when there is no
// parent or the parent has none.
void Control::setIcon(IconHandle icon)
{
    if (!icon)
        icon = parent_ && parent_->icon_ ? parent_->icon_ : loadIcon("MAINICON");
    icon_ = std::move(icon);
    notify(Property::icon);
}

void Control::setWindowState(int state)
{
    // Only states 0 to 2 are taken; others, and the current state, return without any
    // notification.
    if (state < 0 || state > 2 || state == windowState_)
        return;
    windowState_ = state;
    notify(Property::windowState);
}

void Control::setOpacity(std::uint8_t alpha)
{
    opacity_ = alpha;
    // Any alpha below 255 sets the layered extended style and 255 clears it; the style change is
    // applied before the opacity is reported.
    setStyles(style_, alpha == 255 ? exStyle_ & ~extendedStyle::layered : exStyle_ | extendedStyle::layered);
    notify(Property::opacity);
}

void Control::setDefaultButton(Control* button)
{
    // The button is stored as a plain pointer and not owned.
    defaultButton_ = button;
    notify(Property::defaultButton);
}

void Control::addTool(Control& tool, std::uint32_t flags)
{
    // A tooltip holds one tool at a time: a new call replaces the previous tool and its flags.
    tooltip_.tool = &tool;
    tooltip_.toolFlags = flags;
    notify(Property::tooltip);
}

void Control::removeTool()
{
    tooltip_.tool = nullptr;
    tooltip_.toolFlags = 0;
    notify(Property::tooltip);
}

void Control::setTipTitle(std::string_view title)
{
    tooltip_.title = title;
    notify(Property::tooltip);
}

void Control::setTipDelays(int initialDelay, int autoHide)
{
    tooltip_.initialDelay = initialDelay;
    tooltip_.autoHide = autoHide;
    notify(Property::tooltip);
}

void Control::setTipColors(std::uint32_t background, std::uint32_t text)
{
    tooltip_.background = background;
    tooltip_.textColor = text;
    notify(Property::tooltip);
}

void Control::setTipMargin(int margin)
{
    tooltip_.margin = margin;
    notify(Property::tooltip);
}

void Control::setTracking(bool on)
{
    tooltip_.tracking = on;
    notify(Property::tooltip);
}

void Control::setTrackPosition(int x, int y)
{
    tooltip_.trackX = x;
    tooltip_.trackY = y;
    notify(Property::tooltip);
}
