#pragma once
// THILabel: static text; reports clicks and can light up while the mouse is over it.

#include "ui/elements/win.h"

class THILabel : public THIWin {
public:
    enum Alignments : std::uint8_t { alignLeft = 0, alignRight = 1, alignCentre = 2 };

    explicit THILabel(Control* parent);

    void mouseEnter() override;
    void mouseLeave() override;
    void setup() override;

    /// Caption := the text read from captionIn or the incoming value.
    void setCaption(TData& data);
    /// The label resizes itself to its text whenever the text changes.
    void setAutoSize(bool on);
    void setAlignment(std::uint8_t alignment);

    TLink clickOut;
    std::uint32_t HoverFontColor = 0;
    bool HoverUnderline = false;
    std::string Caption;
    TLink captionIn;

private:
    void onClick() { emitNull(clickOut); }
};
