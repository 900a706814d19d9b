#pragma once
// THIWinList and THIEWinList: the base of the text-list elements (memo, rich edit). The virtual
// operations continue THIWin's slot order; a link to clear or text reaches the override.

#include "ui/elements/win.h"
#include "ui/platform/line_list.h"

#include <string_view>

class THIWinList : public THIWin {
public:
    /// The values of the ScrollBars property of memos and rich edits.
    enum ScrollBarSets : std::uint8_t {
        noScrollBars = 0, horizontalScrollBar = 1, verticalScrollBar = 2, bothScrollBars = 3
    };

    using THIWin::THIWin;

    /// Fills `lines` from the control: one line per control line.
    virtual void fillLines(LineList& lines);
    virtual void setWholeText(const Str& text) = 0;
    /// Stops redrawing and clears the control.
    virtual void redrawOff();
    virtual void redrawOn();
    /// Adds a line and answers its index.
    virtual int addLine(std::string_view text);
    /// Selects line `index`; an index out of range selects nothing.
    virtual void selectLine(int index);
    /// Replaces the line with the index `index` by `text`; an index out of range is ignored.
    virtual void setLine(TData& index, TData& text);
    /// Empties the control, then hands the record on to changedOut as NULL.
    virtual const TLink* clear(TData& data);
    /// The lines joined by CR LF, without the final CR LF unless the last line is empty.
    virtual void text(TData& answer);

    std::string FileName;
    bool AddToStart = false;
    TLink textIn;
    TLink changedOut;

protected:
    /// The change notification of memos and rich edits: the whole window text.
    void reportChange() { emitString(changedOut, control()->getText()); }
    /// Replaces line `index` (its text, or its text and its line break) by `text`.
    void replaceLine(int index, std::string_view text, bool withBreak);
};

class THIEWinList : public THIWinList {
public:
    using THIWinList::THIWinList;

    /// Redraw off and clear, set the window text, redraw on.
    void setWholeText(const Str& text) override;
};
