#pragma once
// THIMemo: a multi-line text field, used by the schemas as a store of line texts.

#include "ui/elements/win_list.h"

class THIMemo : public THIEWinList {
public:
    using THIEWinList::THIEWinList;

    void setup() override;
    /// The window text split into lines.
    void fillLines(LineList& lines) override;
    /// The window text's lines joined, built in one walk over the text.
    void text(TData& answer) override;
    /// A CR LF goes first when the last line is not empty.
    int addLine(std::string_view text) override;
    void setLine(TData& index, TData& text) override;

    std::uint8_t ScrollBars = noScrollBars;
    bool Editable = true;
    Str Text; // shared with the control's window text, not copied: record sets are long
};
