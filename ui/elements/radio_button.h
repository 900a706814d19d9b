#pragma once
// THIRadioButton: one choice of the group formed by the radio buttons of one parent.

#include "ui/elements/win.h"

#include <string_view>

class THIRadioButton : public THIWin {
public:
    explicit THIRadioButton(Control* parent);

    /// Any value but Integer 0 clicks the button (checking it and unchecking its group, then
    /// clickOut); Integer 0 unchecks it without any event.
    void select(TData& data);
    void setCaption(std::string_view caption);
    /// True sets the button unchecked.
    void setUnchecked(bool unchecked);

    TLink clickOut;

private:
    void onClick() { emitNull(clickOut); }
};
