#pragma once
// THIProgressBar: shows a position within the range 0 .. Max.

#include "ui/elements/win.h"

class THIProgressBar : public THIWin {
public:
    enum Orientations : std::uint8_t { horizontal = 0, vertical = 1 };

    using THIWin::THIWin;

    void setup() override;
    /// The Integer conversion of the incoming value becomes the position.
    void setPosition(TData& data);

    /// Anything but vertical is horizontal.
    std::uint8_t Orientation = horizontal;
    bool Smooth = false;
    std::int32_t Max = 0;
    std::uint32_t BarColor = 0;
};
