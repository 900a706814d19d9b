#pragma once
// THIButton: a push button that sends a copy of its Data when clicked.

#include "ui/elements/win.h"

class THIButton : public THIWin {
public:
    using THIWin::THIWin;

    void setup() override;

    TLink clickOut;
    TData Data;
    std::string Caption;
    /// Enter anywhere in the window clicks the button.
    bool Default = false;

private:
    void onClick() { emitCopy(clickOut, Data); }
};
