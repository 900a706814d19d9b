/*
 * Creates the progress bar with the range 0 to Max and the bar colour, and moves its position on
 * request.
 */
#include "ui/elements/progress_bar.h"

#include "ui/platform/controls.h"
#include "ui/platform/progress_part.h"

void THIProgressBar::setup()
{
    adoptControl(createProgressBar(parentControl(), Smooth, Orientation == 1));
    Control& bar = *control();
    bar.progress()->setRange(0, Max);
    bar.progress()->setBarColor(BarColor);
    bar.setTransparent(false);
    // Look3D 1 clears the whole extended style.
    if (Look3D == 1)
        bar.setExStyle(0);
    THIWin::setup();
}

void THIProgressBar::setPosition(TData& data)
{
    control()->progress()->setPosition(readInteger(data, TLink{}, 0));
}
