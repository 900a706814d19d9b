#pragma once
// THIRichEdit: a rich text field; the schemas use it as a text store that pieces are added to,
// that is read back whole, cleared and saved.

#include "ui/elements/win_list.h"
#include "ui/platform/controls.h"

#include <memory>
#include <optional>
#include <string>

/// Serves the embedded objects of one rich edit.
class TRichEditOleCallback : public RichEditOleCallback {
public:
    explicit TRichEditOleCallback(Control* richEdit) : richEdit(richEdit) {}

    /// The proposed effect stays while OleEnabled; otherwise dropping is refused.
    void queryDragDropEffect(std::uint32_t& effect) override;

    Control* richEdit;
    bool OleEnabled = true;
};

class THIRichEdit : public THIEWinList {
public:
    using THIEWinList::THIEWinList;

    /// What a save did: the file name it wrote to, and why it failed (empty when it did not).
    struct SaveOutcome {
        std::string fileName;
        std::string failure;
    };

    void setup() override;
    void mouseMove(const MouseRecord& record) override;
    void mouseUp(const MouseRecord& record) override;
    void fillLines(LineList& lines) override;
    void setLine(TData& index, TData& text) override;

    /// Adds text (then colour and style) read from the data inputs or the incoming chain: in front
    /// of the content with AddToStart, else behind it, separated by CR LF with NewLineSeparated.
    void add(TData& data);
    /// Saves the content to the file read from fileNameIn (default FileName): rich text when the
    /// lower-cased extension is ".rtf", else the stored bytes. The file is replaced atomically;
    /// savedOut reports the file name, saveFailedOut a one-line reason.
    void save(TData& data);
    /// The outcome of the last save since forgetLastSave, none without one. A caller that must
    /// tell success from failure reads it here rather than from whatever is shown afterwards.
    const std::optional<SaveOutcome>& lastSave() const { return lastSave_; }
    void forgetLastSave() { lastSave_.reset(); }
    /// Empties the control; unlike the list base, nothing follows on changedOut.
    const TLink* clear(TData& data) override;
    /// The whole content as plain text, shared rather than copied.
    void text(TData& answer) override;

    std::uint8_t ScrollBars = noScrollBars;
    bool ReadOnly = false;
    bool WantTab = false;
    std::string Text;
    bool OleEnabled = false;
    bool NewLineSeparated = false;
    bool WordHover = false;
    TLink fileNameIn, colorIn, styleIn, wordCheckIn;
    TLink wordClickOut, linkClickOut;
    TLink savedOut, saveFailedOut;

private:
    void onLink(std::string_view address) { emitString(linkClickOut, Str(address)); }
    std::string wordAt(int position) const;

    std::unique_ptr<TRichEditOleCallback> oleCallback_;
    std::optional<SaveOutcome> lastSave_;
};
