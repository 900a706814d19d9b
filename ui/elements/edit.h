#pragma once
// THIEdit: a single-line text field that reports changes and the Enter key.

#include "ui/elements/win.h"

class THIEdit : public THIWin {
public:
    /// Fills a record with the text and answers whether it did.
    using TextSource = Callback<bool(TData&)>;

    explicit THIEdit(Control* parent);

    void keyDown(std::int32_t& code) override;
    void setup() override;

    /// Sets the text read from textIn or the incoming value; the caret stays where it was.
    void setText(TData& data);
    /// The text as TextProvider answers it, NULL when it answers nothing.
    void text(TData& answer);
    /// The TextProvider every schema installs: the control's current window text.
    bool windowText(TData& answer);

    bool ChangeArmed = false;
    bool EnterPending = false;
    /// Set to windowText by the constructor.
    TextSource TextProvider;
    bool Password = false;
    std::string Text;
    bool ReadOnly = false;
    std::uint8_t Alignment = 0;
    TLink textIn;
    TLink enterOut;
    TLink changedOut;

private:
    void onChange();
};
