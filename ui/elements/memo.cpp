/*
 * Builds the multi-line edit control from the properties and serves the list base's line
 * operations over its window text. setup must run before the other methods, since each of them
 * reads the control it adopts.
 */
#include "ui/elements/memo.h"

#include "ui/platform/controls.h"

void THIMemo::setup()
{
    std::uint32_t options = editNoHorizontalScroll | editNoVerticalScroll | editMultiLine | editKeepSelection;
    // Bit 1 of ScrollBars brings back the horizontal bar and bit 2 the vertical one, so ScrollBars
    // 3 clears both no-scroll options.
    if (ScrollBars & 1)
        options &= ~editNoHorizontalScroll;
    if (ScrollBars & 2)
        options &= ~editNoVerticalScroll;
    if (!Editable)
        options |= editReadOnly;
    adoptControl(createEdit(parentControl(), options));
    control()->setHandler(Notification::change, callbackTo<&THIMemo::reportChange>(*this));
    if (Look3D == 0)
        control()->setStyle(control()->windowStyle() & ~style::border);
    THIEWinList::setup();
    control()->setText(Text);
}

void THIMemo::fillLines(LineList& lines)
{
    lines.setText(control()->getText().view());
}

void THIMemo::text(TData& answer)
{
    const Str& current = control()->getText();
    if (!current.sharesWith(joinedFrom_)) {
        joined_ = joinedStoredLines(current);
        joinedFrom_ = current;
    }
    makeString(answer, joined_);
}

int THIMemo::addLine(std::string_view text)
{
    Control& c = *control();
    TextStore& store = *c.textStore();
    const std::string_view current = c.getText().view();
    // An empty text, or one ending in CR or LF, already stands at the start of a line, so nothing
    // goes before the new text; "a" plus "b" gives "a\r\nb".
    const bool lastLineEmpty = current.empty() || current.back() == '\n' || current.back() == '\r';
    store.append(lastLineEmpty ? "" : "\r\n", text);
    // The appended text is always the last line, so its index is the line count minus one.
    return store.lineCount() - 1;
}

void THIMemo::setLine(TData& index, TData& text)
{
    const int i = toInteger(index);
    // Every line but the last keeps its CR LF ending; the last gets none, so no empty line follows
    // it.
    const bool last = i == control()->textStore()->lineCount() - 1;
    replaceLine(i, std::string(toString(text).view()) + (last ? "" : "\r\n"), true);
}
