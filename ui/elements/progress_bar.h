#pragma once
// THIProgressBar: shows a position within the range 0 .. Max.

#include "ui/elements/win.h"

class THIProgressBar : public THIWin {
public:
    using THIWin::THIWin;

    void setup() override;
    /// The Integer conversion of the incoming value becomes the position.
    void setPosition(TData& data);

    /// 1 vertical, any other value horizontal.
    std::uint8_t Orientation = 0;
    bool Smooth = false;
    std::int32_t Max = 0;
    std::uint32_t BarColor = 0;
};
