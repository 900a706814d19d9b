// The text operations of edits, memos and rich edits.

#include "ui/platform/control.h"

#include "ui/platform/backend.h"
#include "base/file_output.h"
#include "ui/platform/rich_text.h"

#include <algorithm>
#include <utility>

namespace {
// A line's byte offset in the text and its length, not counting the CR or CR LF that ends it.
struct LineSpan {
    int start;
    int length;
};

// Lines as an edit control counts them: a CR (with a LF right after it) ends a line, and the text
// after the last break is a line too, even when empty.
std::vector<LineSpan> lineSpans(std::string_view text)
{
    std::vector<LineSpan> spans;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone LF does not end a line. "a\r\nb" gives {0,1} and {3,1}; "a\r" gives {0,1} and
        // {2,0}; empty text gives one span {0,0}.
        if (text[i] != '\r')
            continue;
        spans.push_back({static_cast<int>(start), static_cast<int>(i - start)});
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    spans.push_back({static_cast<int>(start), static_cast<int>(text.size() - start)});
    return spans;
}
} // namespace

// Start is clamped to the text and a negative length selects to the end: with 10 characters, (12,
// 3) becomes (10, 0) and (4, -1) becomes (4, 6). An unchanged selection is not reported.
void Control::setSelection(int start, int length)
{
    const int size = static_cast<int>(text_.size());
    start = std::clamp(start, 0, size);
    length = length < 0 ? size - start : std::min(length, size - start);
    if (start == selStart_ && length == selLength_)
        return;
    selStart_ = start;
    selLength_ = length;
    notify(Property::selection);
}

// The second argument is ignored.
void Control::replaceSelection(std::string_view text, bool)
{
    replaceRange(selStart_, selLength_, text);
}

void Control::append(std::string_view text)
{
    setSelection(static_cast<int>(text_.size()), 0);
    replaceRange(selStart_, 0, text);
}

// Start and length are not checked here, so callers must keep them inside the text. Replacing 1
// and 3 of "hello" with "ipp" gives "hippo" with the caret at 4 and nothing selected.
void Control::replaceRange(int start, int length, std::string_view text)
{
    // Appending to a text nobody else holds grows it in place; the record list takes 512 lines.
    const bool appended =
        length == 0 && start == static_cast<int>(text_.size()) && text_.appendInPlace(text);
    if (!appended) {
        const std::string_view old = text_.view();
        std::string next;
        next.reserve(old.size() - static_cast<std::size_t>(length) + text.size());
        next.append(old.substr(0, static_cast<std::size_t>(start)));
        next.append(text);
        next.append(old.substr(static_cast<std::size_t>(start + length)));
        text_ = Str(std::move(next));
    }
    selStart_ = start + static_cast<int>(text.size());
    selLength_ = 0;
    // Text and selection are reported before the change notification runs, so a handler sees the
    // new state.
    notify(Property::text);
    notify(Property::selection);
    textChanged();
}

int Control::lineCount() const
{
    return static_cast<int>(lineSpans(text_.view()).size());
}

std::string Control::line(int index) const
{
    const auto spans = lineSpans(text_.view());
    // Out of range answers an empty string, the same as an empty line.
    if (index < 0 || index >= static_cast<int>(spans.size()))
        return {};
    return std::string(text_.view().substr(static_cast<std::size_t>(spans[index].start),
                                           static_cast<std::size_t>(spans[index].length)));
}

int Control::lineStart(int index) const
{
    const auto spans = lineSpans(text_.view());
    if (index < 0 || index >= static_cast<int>(spans.size()))
        return -1;
    return spans[index].start;
}

int Control::lineFromChar(int position) const
{
    const auto spans = lineSpans(text_.view());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (position < spans[i].start)
            return static_cast<int>(i - 1);
    return static_cast<int>(spans.size() - 1);
}

void Control::setRedraw(bool on)
{
    if (redraw_ == on)
        return;
    redraw_ = on;
    notify(Property::redraw);
}

Str Control::streamOut(StreamFormat format, StreamScope scope) const
{
    // Only the whole text in plain form comes back as the stored Str; every other case builds a
    // new one.
    if (format == StreamFormat::plainText && scope == StreamScope::all)
        return text_;
    const std::string_view source =
        scope == StreamScope::all
            ? text_.view()
            : text_.view().substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
    if (format == StreamFormat::plainText)
        return Str(source);
    return Str(plainToRichText(source));
}

std::string Control::streamOutToFile(const std::string& path, StreamFormat format, StreamScope scope) const
{
    return writeFileAtomically(path, streamOut(format, scope).view());
}

void Control::streamIn(StreamFormat format, StreamScope scope, std::string_view data)
{
    // Rich input is reduced to plain text first. Into the selection it goes through replaceRange,
    // which leaves the caret after it; the whole-text path below puts the caret at 0.
    std::string plain = format == StreamFormat::richText ? richTextToPlain(data) : std::string(data);
    if (scope == StreamScope::selection) {
        replaceRange(selStart_, selLength_, plain);
        return;
    }
    text_ = Str(std::move(plain));
    selStart_ = 0;
    selLength_ = 0;
    notify(Property::text);
    notify(Property::selection);
    textChanged();
}

void Control::setCharFormat(const CharFormat& format)
{
    charFormat_ = format;
    notify(Property::charFormat);
}

int Control::charFromPos(int x, int y) const
{
    // Every character is taken to be as wide and high as "x" in the control's font; the max(1, …)
    // guards stop a zero-size extent from dividing by zero. With an 8 by 16 cell, (20, 40) gives
    // row 2, column 2, and the column is clamped to that line's length.
    const Size cell = currentBackend().textExtent(font_, "x");
    const auto spans = lineSpans(text_.view());
    const int row = std::max(0, y) / std::max(1, cell.height);
    // A point below the last line answers the end of the text.
    if (row >= static_cast<int>(spans.size()))
        return static_cast<int>(text_.size());
    const int column = std::max(0, x) / std::max(1, cell.width);
    return spans[row].start + std::min(column, spans[row].length);
}

void Control::setUrlDetection(bool on)
{
    urlDetection_ = on;
    notify(Property::urlDetection);
}
