/*
 * Edits the owner's window text and keeps a byte-based selection beside it. Every edit passes
 * through replaceRange or streamIn, which place the caret and then call reportEdit, which notifies
 * text, then selection, then textChanged. Line queries rebuild the line spans from the current
 * text on each call, so they follow every edit. Streaming out and in converts through the
 * rich-text functions.
 */
#include "ui/platform/text_store.h"

#include "base/file_output.h"
#include "ui/platform/backend.h"
#include "ui/platform/control.h"
#include "ui/platform/rich_text.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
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
        if (text[i] != '\r')
            continue;
        spans.push_back({static_cast<int>(start), static_cast<int>(i - start)});
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The final span is always added. For example, "a\r\nb\r" gives {0,1}, {3,1}, {5,0}, which is
    // three lines.
    spans.push_back({static_cast<int>(start), static_cast<int>(text.size() - start)});
    return spans;
}
} // namespace

void TextStore::setSelection(int start, int length)
{
    const int size = static_cast<int>(owner_.text_.size());
    start = std::clamp(start, 0, size);
    // With a size of 10 and a start of 4, a length of -1 or 20 both become 6.
    length = length < 0 ? size - start : std::min(length, size - start);
    // An unchanged selection sends no notice.
    if (start == selectionStart_ && length == selectionLength_)
        return;
    selectionStart_ = start;
    selectionLength_ = length;
    owner_.notify(Property::selection);
}

void TextStore::replaceSelection(std::string_view text, bool)
{
    replaceRange(selectionStart_, selectionLength_, text);
}

void TextStore::append(std::string_view text, std::string_view more)
{
    // Moving the caret may send a selection notice before the edit's own notices.
    setSelection(static_cast<int>(owner_.text_.size()), 0);
    replaceRange(selectionStart_, 0, text, more);
}

void TextStore::replaceRange(int start, int length, std::string_view text, std::string_view more)
{
    // Appending to a text nobody else holds grows it in place; the record list takes 512 lines.
    Str& stored = owner_.text_;
    const bool appended = length == 0 && start == static_cast<int>(stored.size()) && stored.appendInPlace(text, more);
    if (!appended) {
        const std::string_view old = stored.view();
        std::string next;
        // The caller must keep start + length within the text, because this arithmetic has no
        // checks.
        next.reserve(old.size() - static_cast<std::size_t>(length) + text.size() + more.size());
        next.append(old.substr(0, static_cast<std::size_t>(start)));
        next.append(text);
        next.append(more);
        next.append(old.substr(static_cast<std::size_t>(start + length)));
        stored = Str(std::move(next));
    }
    selectionStart_ = start + static_cast<int>(text.size() + more.size());
    selectionLength_ = 0;
    reportEdit();
}

void TextStore::reportEdit()
{
    owner_.notify(Property::text);
    owner_.notify(Property::selection);
    owner_.textChanged();
}

int TextStore::lineCount() const
{
    return static_cast<int>(lineSpans(owner_.text_.view()).size());
}

std::string TextStore::line(int index) const
{
    const std::string_view text = owner_.text_.view();
    const auto spans = lineSpans(text);
    if (index < 0 || index >= static_cast<int>(spans.size()))
        return {};
    return std::string(text.substr(static_cast<std::size_t>(spans[index].start),
                                   static_cast<std::size_t>(spans[index].length)));
}

int TextStore::lineStart(int index) const
{
    const auto spans = lineSpans(owner_.text_.view());
    if (index < 0 || index >= static_cast<int>(spans.size()))
        return -1;
    return spans[index].start;
}

int TextStore::lineFromChar(int position) const
{
    const auto spans = lineSpans(owner_.text_.view());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (position < spans[i].start)
            return static_cast<int>(i - 1);
    return static_cast<int>(spans.size() - 1);
}

int TextStore::charFromPos(int x, int y) const
{
    // Lays the text out as a grid in which every character is as wide and tall as "x".
    const Size cell = currentBackend().textExtent(owner_.font(), "x");
    const auto spans = lineSpans(owner_.text_.view());
    // With an 8 by 16 cell, the point (20, 35) gives row 2 and column 2, clamped to that line's
    // length.
    const int row = std::max(0, y) / std::max(1, cell.height);
    if (row >= static_cast<int>(spans.size()))
        return static_cast<int>(owner_.text_.size());
    const int column = std::max(0, x) / std::max(1, cell.width);
    return spans[row].start + std::min(column, spans[row].length);
}

Str TextStore::streamOut(StreamFormat format, StreamScope scope) const
{
    const Str& text = owner_.text_;
    if (format == StreamFormat::plainText && scope == StreamScope::all)
        return text;
    const std::string_view source =
        scope == StreamScope::all ? text.view()
                                  : text.view().substr(static_cast<std::size_t>(selectionStart_),
                                                       static_cast<std::size_t>(selectionLength_));
    if (format == StreamFormat::plainText)
        return Str(source);
    return Str(plainToRichText(source));
}

std::string TextStore::streamOutToFile(const std::string& path, StreamFormat format, StreamScope scope) const
{
    return writeFileAtomically(path, streamOut(format, scope).view());
}

void TextStore::streamIn(StreamFormat format, StreamScope scope, std::string_view data)
{
    // Rich data is decoded to plain text first; data without the signature passes through
    // unchanged.
    std::string plain = format == StreamFormat::richText ? richTextToPlain(data) : std::string(data);
    if (scope == StreamScope::selection) {
        replaceRange(selectionStart_, selectionLength_, plain);
        return;
    }
    owner_.text_ = Str(std::move(plain));
    // The caret goes to the front silently; reportEdit then sends both notices.
    resetSelection();
    reportEdit();
}

bool TextStore::multiLine() const
{
    // Any kind other than an edit counts as multi-line; an edit counts only when it has
    // editMultiLine.
    return owner_.kind() != ControlKind::edit || (options_ & editMultiLine);
}

void TextStore::setRedraw(bool on)
{
    if (redraw_ == on)
        return;
    redraw_ = on;
    owner_.notify(Property::redraw);
}

void TextStore::setCharFormat(const CharFormat& format)
{
    // Notifies even when the format is unchanged.
    charFormat_ = format;
    owner_.notify(Property::charFormat);
}

void TextStore::setUrlDetection(bool on)
{
    urlDetection_ = on;
    owner_.notify(Property::urlDetection);
}
