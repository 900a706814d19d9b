#pragma once
// THIGroupBox: a titled frame that is the parent of the controls inside it. Disabling it blocks
// input to all of them.

#include "ui/elements/win.h"

#include <string_view>

class THIGroupBox : public THIWin {
public:
    explicit THIGroupBox(Control* parent);

    void setCaption(std::string_view caption);
};
