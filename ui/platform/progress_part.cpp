/*
 * Each setter stores its value and then notifies the owning control with Property::progress, so
 * anything mirroring the control sees one change per call.
 */
#include "ui/platform/progress_part.h"

#include "ui/platform/control.h"

void ProgressPart::setRange(int min, int max)
{
    min_ = min;
    max_ = max;
    owner_.notify(Property::progress);
}

void ProgressPart::setPosition(int position)
{
    position_ = position;
    owner_.notify(Property::progress);
}

void ProgressPart::setBarColor(std::uint32_t color)
{
    barColor_ = color;
    owner_.notify(Property::progress);
}
