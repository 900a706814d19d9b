/*
 * Builds a rich edit control from the properties and serves the schema's text operations on it:
 * adding coloured and styled pieces, clearing, reading back as plain text, saving to a file, and
 * line edits through the list base. With WordHover on, each mouse move asks wordCheckIn whether
 * the word under the pointer counts, and each mouse up reports the word at the selection start on
 * wordClickOut. The OLE callback is owned here and is given the control after the control exists.
 */
#include "ui/elements/rich_edit.h"

#include <cctype>

namespace {
// Letters of a word: ASCII letters and every byte of a multi-byte UTF-8 character, so that
// Cyrillic words are kept whole.
bool isWordByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0x80;
}

bool isRichTextName(std::string_view name)
{
    // Only the extension of the last path component counts: "x.rtf/notes" is not rich text, while
    // "A.RTF" is.
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    std::string extension(base.substr(dot));
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".rtf";
}
} // namespace

void TRichEditOleCallback::queryDragDropEffect(std::uint32_t& effect)
{
    if (!OleEnabled)
        effect = 0;
}

void THIRichEdit::setup()
{
    std::uint32_t options = editNoHorizontalScroll | editNoVerticalScroll | editMultiLine | editKeepSelection;
    // Bit 1 of ScrollBars gives the horizontal bar and bit 2 the vertical one.
    if (ScrollBars & 1)
        options &= ~editNoHorizontalScroll;
    if (ScrollBars & 2)
        options &= ~editNoVerticalScroll;
    if (ReadOnly)
        options |= editReadOnly;
    if (WantTab)
        options |= editWantTab;
    if (OleEnabled) {
        // The callback must exist before the control is created, because creation takes it; it is
        // pointed at the control only afterwards.
        oleCallback_ = std::make_unique<TRichEditOleCallback>(nullptr);
        adoptControl(createOleRichEdit(parentControl(), options, oleCallback_.get()));
        oleCallback_->richEdit = control();
    } else {
        adoptControl(createRichEdit(parentControl(), options));
    }
    Control& c = *control();
    TextStore& store = *c.textStore();
    c.setHandler(Notification::change, callbackTo<&THIRichEdit::reportChange>(*this));
    THIEWinList::setup();
    // oleCallback_ exists only when OleEnabled is true, so this always assigns true.
    if (oleCallback_)
        oleCallback_->OleEnabled = OleEnabled;
    c.setText(Str(Text));
    store.setCharFormat(CharFormat{});
    store.setUrlDetection(true);
    c.setUrlHandler(callbackTo<&THIRichEdit::onLink>(*this));
}

void THIRichEdit::add(TData& data)
{
    Control& c = *control();
    TextStore& store = *c.textStore();
    store.setCaret(AddToStart ? 0 : static_cast<int>(c.getText().size()));
    const Str text = readString(data, textIn, Str());
    const std::int32_t color = readInteger(data, colorIn, 0);
    const std::int32_t style = readInteger(data, styleIn, 0);
    // Style bits 1, 2 and 4 set, in that order, the three flags that follow the colour; style 5
    // sets the first and the third.
    store.setCharFormat({static_cast<std::uint32_t>(color), false, (style & 1) != 0, (style & 2) != 0, (style & 4) != 0});

    const std::string_view separator = NewLineSeparated ? "\r\n" : "";
    // An empty control takes the text alone, with no separator. Otherwise the separator goes after
    // text added in front and before text added behind; with NewLineSeparated, adding "b" behind
    // "a" gives "a\r\nb".
    if (c.getText().empty()) {
        store.append(text.view());
    } else if (AddToStart) {
        store.replaceSelection(std::string(text.view()).append(separator));
    } else {
        store.append(separator, text.view());
    }
}

void THIRichEdit::save(TData& data)
{
    const std::string name = readString(data, fileNameIn, Str(FileName)).str();
    const StreamFormat format = isRichTextName(name) ? StreamFormat::richText : StreamFormat::plainText;
    const std::string failure = control()->textStore()->streamOutToFile(name, format);
    // The outcome is recorded before either event fires, so a handler of savedOut or saveFailedOut
    // already sees it through lastSave.
    lastSave_ = SaveOutcome{name, failure};
    if (failure.empty())
        emitString(savedOut, Str(name));
    else
        emitString(saveFailedOut, Str(failure));
}

const TLink* THIRichEdit::clear(TData&)
{
    TextStore& store = *control()->textStore();
    // The caret and the selection are set first, then empty plain text is streamed over the
    // selection.
    store.setCaret(0);
    store.setSelection(0, -1);
    store.streamIn(StreamFormat::plainText, StreamScope::selection, {});
    return nullptr;
}

void THIRichEdit::text(TData& answer)
{
    makeString(answer, control()->textStore()->streamOut(StreamFormat::plainText));
}

void THIRichEdit::fillLines(LineList& lines)
{
    lines.setText(control()->getText().view());
}

void THIRichEdit::setLine(TData& index, TData& text)
{
    // Every replaced line gets a CR LF, the last one too, unlike the memo's setLine.
    replaceLine(toInteger(index), std::string(toString(text).view()) + "\r\n", true);
}

std::string THIRichEdit::wordAt(int position) const
{
    // Position is compared with indices into the stored text, CRs included, while the copy drops
    // CRs; `at` is the same byte's index in the copy. In "ab\r\ncd", position 4 ('c') gives at 3.
    std::string text;
    int at = 0;
    const std::string_view stored = control()->getText().view();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r')
            continue;
        if (static_cast<int>(i) < position)
            ++at;
        text += stored[i];
    }
    std::size_t start = static_cast<std::size_t>(at);
    std::size_t end = start;
    // Walks outward from `at` over word bytes: at 3 in "ab\ncd", start stops at 3 after the LF and
    // end reaches 5, so the result is "cd". Between non-word bytes the result is empty.
    while (start > 0 && isWordByte(text[start - 1]))
        --start;
    while (end < text.size() && isWordByte(text[end]))
        ++end;
    return text.substr(start, end - start);
}

void THIRichEdit::mouseMove(const MouseRecord& record)
{
    if (WordHover) {
        TData answer = stringData(Str(wordAt(control()->textStore()->charFromPos(record.X, record.Y))));
        // The answer record goes through wordCheckIn with the word as its value; its Integer value
        // afterwards chooses the cursor.
        pull(wordCheckIn, answer);
        control()->setCursor(toInteger(answer) != 0 ? 45 : 0);
    }
    // The base handler runs whether or not WordHover is on.
    THIEWinList::mouseMove(record);
}

void THIRichEdit::mouseUp(const MouseRecord& record)
{
    // The base handler runs first; the word is then taken at the selection start, and an empty
    // word sends nothing.
    THIEWinList::mouseUp(record);
    if (!WordHover)
        return;
    if (const std::string word = wordAt(control()->textStore()->selectionStart()); !word.empty())
        emitString(wordClickOut, Str(word));
}
