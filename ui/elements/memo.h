#pragma once
// THIMemo: a multi-line text field, used by the schemas as a store of line texts.

#include "ui/elements/win_list.h"

class THIMemo : public THIEWinList {
public:
    using THIEWinList::THIEWinList;

    void setup() override;
    /// The window text split into lines.
    void fillLines(LineList& lines) override;
    /// The window text's lines joined, built in one walk over the text; read again while the
    /// window text stays the same, the same joined text is answered, shared.
    void text(TData& answer) override;
    /// A CR LF goes first when the last line is not empty.
    int addLine(std::string_view text) override;
    void setLine(TData& index, TData& text) override;

    std::uint8_t ScrollBars = noScrollBars;
    bool Editable = true;
    Str Text; // shared with the control's window text, not copied: record sets are long

private:
    // A record set is read back whole for every dump converted. Holding the window text it was
    // joined from keeps that buffer alive and unchanged (an append to a shared text copies it), so
    // sharing the buffer means the window text is still the very same.
    Str joinedFrom_;
    Str joined_;
};
