#include "ui/elements/progress_bar.h"

#include "ui/platform/controls.h"

void THIProgressBar::setup()
{
    adoptControl(createProgressBar(parentControl(), Smooth, Orientation == 1));
    Control& bar = *control();
    bar.setProgressRange(0, Max);
    bar.setProgressBarColor(BarColor);
    bar.setTransparent(false);
    if (Look3D == 1)
        bar.setExStyle(0);
    THIWin::setup();
}

void THIProgressBar::setPosition(TData& data)
{
    control()->setProgressPosition(readInteger(data, TLink{}, 0));
}
