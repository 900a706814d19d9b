/*
 * Implements the line operations of text-list elements on the control's text store. Lines are
 * addressed by the start offsets the store reports, where a negative start marks an index out of
 * range.
 */
#include "ui/elements/win_list.h"

#include "ui/platform/text_store.h"

void THIWinList::fillLines(LineList& lines)
{
    const int count = control()->textStore()->lineCount();
    for (int i = 0; i < count; ++i)
        lines.add(control()->textStore()->line(i));
}

void THIWinList::redrawOff()
{
    control()->textStore()->setRedraw(false);
    control()->setText(Str());
}

void THIWinList::redrawOn()
{
    control()->textStore()->setRedraw(true);
}

int THIWinList::addLine(std::string_view text)
{
    Control& c = *control();
    TextStore& store = *c.textStore();
    // An empty text answers 0; otherwise the store's line count minus one, so 2 when it reports 3
    // lines.
    const int index = c.getText().empty() ? 0 : store.lineCount() - 1;
    store.append(text, "\r\n");
    return index;
}

void THIWinList::selectLine(int index)
{
    Control& c = *control();
    TextStore& store = *c.textStore();
    const int start = store.lineStart(index);
    if (start < 0) {
        store.setSelection(store.selectionStart(), 0);
        return;
    }
    const int next = store.lineStart(index + 1);
    // The last line has no next start, so it runs to the end of the text.
    store.setSelection(start, (next < 0 ? static_cast<int>(c.getText().size()) : next) - start);
}

void THIWinList::replaceLine(int index, std::string_view text, bool withBreak)
{
    Control& c = *control();
    TextStore& store = *c.textStore();
    const int start = store.lineStart(index);
    if (start < 0)
        return;
    const int next = store.lineStart(index + 1);
    const int end = next < 0 ? static_cast<int>(c.getText().size()) : next;
    int length = end - start;
    // Without the break only the line's own text is replaced, and the line break stays.
    if (!withBreak)
        length = static_cast<int>(store.line(index).size());
    store.setSelection(start, length);
    store.replaceSelection(text);
}

void THIWinList::setLine(TData& index, TData& text)
{
    replaceLine(toInteger(index), toString(text).view(), false);
}

const TLink* THIWinList::clear(TData& data)
{
    control()->setText(Str());
    return forwardNull(data, changedOut);
}

void THIWinList::text(TData& answer)
{
    LineList lines;
    fillLines(lines);
    std::string joined = lines.text();
    // When the last line is not empty, the two characters of the final CR LF are cut: lines a and
    // b give a CR LF b.
    if (!lines.empty() && !lines.lines().back().empty())
        joined.resize(joined.size() - 2);
    makeString(answer, Str(std::move(joined)));
}

void THIEWinList::setWholeText(const Str& text)
{
    // redrawOff also empties the control before the new text is set.
    redrawOff();
    control()->setText(text);
    redrawOn();
}
