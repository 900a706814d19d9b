#pragma once
// TextStore: what edits, memos and rich edits keep beside their window text.

#include "base/text.h"

#include <cstdint>
#include <string>
#include <string_view>

class Control;

/// What a rich edit asks of the element that serves its embedded objects.
class RichEditOleCallback {
public:
    virtual ~RichEditOleCallback() = default;
    /// The drag-and-drop effect the platform proposes; the callback may change it.
    virtual void queryDragDropEffect(std::uint32_t& effect) = 0;
};

/// Option set of edits and rich edits, one bit each.
enum EditOption : std::uint32_t {
    editNoHorizontalScroll = 1u << 0, editNoVerticalScroll = 1u << 1, editLowerCase = 1u << 2,
    editMultiLine = 1u << 3, editKeepSelection = 1u << 4, editOemConvert = 1u << 5,
    editPassword = 1u << 6, editReadOnly = 1u << 7, editUpperCase = 1u << 8,
    editWantReturn = 1u << 9, editWantTab = 1u << 10,
};

enum class StreamFormat : std::uint8_t { richText = 0, plainText = 1 };
enum class StreamScope : std::uint8_t { all, selection };

struct CharFormat {
    std::uint32_t color { 0 };
    bool autoColor { true };
    bool bold { false };
    bool italic { false };
    bool underline { false };
};

/// The text itself stays the control's window text; the store edits it in place and keeps the
/// selection, the options and the rich edit's formatting. Positions count bytes.
class TextStore {
public:
    explicit TextStore(Control& owner) : owner_(owner) {}

    int selectionStart() const { return selectionStart_; }
    int selectionLength() const { return selectionLength_; }
    /// A length of -1 selects up to the end.
    void setSelection(int start, int length = 0);
    void setCaret(int position) { setSelection(position, 0); }
    /// A new window text starts with the caret in front, without a selection notice.
    void resetSelection()
    {
        selectionStart_ = 0;
        selectionLength_ = 0;
    }
    /// Inserts at the caret, replacing the selection; the caret ends behind the insertion.
    void replaceSelection(std::string_view text, bool undoable = false);
    /// Caret to the end, insert `text` and then `more` as one edit, caret to the end.
    void append(std::string_view text, std::string_view more = {});

    int lineCount() const;
    std::string line(int index) const;
    /// Byte offset where line `index` starts, -1 when there is no such line.
    int lineStart(int index) const;
    int lineFromChar(int position) const;
    /// Byte offset of the character at a client point, laid out by the backend's text metrics.
    int charFromPos(int x, int y) const;

    /// The text in the given format; plain text of the whole control is the stored text itself.
    Str streamOut(StreamFormat format, StreamScope scope = StreamScope::all) const;
    /// Writes streamOut's result to `path` atomically; answers the reason of a failure, or empty.
    std::string streamOutToFile(const std::string& path, StreamFormat format,
                                StreamScope scope = StreamScope::all) const;
    /// Replaces the whole text or the selection by `data` read in the given format.
    void streamIn(StreamFormat format, StreamScope scope, std::string_view data);

    std::uint32_t options() const { return options_; }
    /// Set by the creating operation; the option bits that style the window are its style's business.
    void setOptions(std::uint32_t options) { options_ = options; }
    /// The control keeps the Tab key, so focus navigation leaves it alone.
    bool wantsTab() const { return (options_ & editWantTab) != 0; }
    bool readOnly() const { return (options_ & editReadOnly) != 0; }
    bool multiLine() const;

    bool redrawing() const { return redraw_; }
    void setRedraw(bool on);
    const CharFormat& charFormat() const { return charFormat_; }
    void setCharFormat(const CharFormat& format);
    bool urlDetection() const { return urlDetection_; }
    void setUrlDetection(bool on);
    /// The callback that serves embedded objects (not owned), or none.
    RichEditOleCallback* oleCallback() const { return oleCallback_; }
    void setOleCallback(RichEditOleCallback* callback) { oleCallback_ = callback; }

private:
    /// Replaces `length` bytes at `start` by `text` followed by `more`.
    void replaceRange(int start, int length, std::string_view text, std::string_view more = {});
    void reportEdit();

    Control& owner_;
    int selectionStart_ { 0 };
    int selectionLength_ { 0 };
    std::uint32_t options_ { 0 };
    bool redraw_ { true };
    CharFormat charFormat_;
    bool urlDetection_ { false };
    RichEditOleCallback* oleCallback_ { nullptr };
};
