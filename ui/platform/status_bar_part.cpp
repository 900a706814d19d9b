/*
 * Setters of a form's status bar. Each stores its value and notifies the form with
 * Property::statusBar, and setText also makes the bar on first use.
 */
#include "ui/platform/status_bar_part.h"

#include "ui/platform/control.h"

void StatusBarPart::setSizeGrip(bool on)
{
    sizeGrip_ = on;
    // Before the bar exists, the grip flag is only stored and no notice is sent.
    if (exists_)
        form_.notify(Property::statusBar);
}

void StatusBarPart::setText(int index, std::string_view text)
{
    // A status bar has at most 256 parts; any other index names nothing.
    if (index < 0 || index > simplePartIndex)
        return;
    if (!exists_) {
        exists_ = true;
        // The first text chooses the starting mode.
        simple_ = index == simplePartIndex;
    }
    if (index == simplePartIndex) {
        simpleText_ = text;
    } else {
        if (static_cast<int>(parts_.size()) <= index)
            splitParts(index + 1);
        simple_ = false;
        parts_[static_cast<std::size_t>(index)].text = text;
    }
    form_.notify(Property::statusBar);
}

// Existing texts are kept, and all edges are recomputed. With a width of 300 and a count of 3, the
// edges are 100, 200 and -1.
void StatusBarPart::splitParts(int count)
{
    const int width = form_.clientSize().width;
    parts_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        parts_[static_cast<std::size_t>(i)].right = i + 1 < count ? width * (i + 1) / count : -1;
}

void StatusBarPart::setPartEdge(int index, int right)
{
    if (index < 0 || index >= partCount())
        return;
    parts_[static_cast<std::size_t>(index)].right = right;
    form_.notify(Property::statusBar);
}

void StatusBarPart::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    form_.notify(Property::statusBar);
}
