/*
 * Wraps an edit control whose text is read through the replaceable TextProvider, which the
 * constructor sets to windowText. setup creates the control and runs the base setup, and only then
 * attaches the change handler and sets the initial text.
 */
#include "ui/elements/edit.h"

#include "ui/platform/controls.h"
#include "ui/platform/focus.h"

THIEdit::THIEdit(Control* parent) : THIWin(parent)
{
    TextProvider = callbackTo<&THIEdit::windowText>(*this);
}

void THIEdit::setup()
{
    std::uint32_t options = 0;
    if (Password)
        options |= editPassword;
    if (ReadOnly)
        options |= editReadOnly;
    adoptControl(createEdit(parentControl(), options));
    control()->setTextAlignment(Alignment);
    THIWin::setup();
    control()->setHandler(Notification::change, callbackTo<&THIEdit::onChange>(*this));
    control()->setText(Str(Text));
}

void THIEdit::onChange()
{
    TData fresh;
    // A change is reported only when armed, and every call arms it, so exactly one notification is
    // skipped after ChangeArmed is cleared.
    if (ChangeArmed && TextProvider && TextProvider(fresh))
        emit(changedOut, fresh);
    ChangeArmed = true;
}

bool THIEdit::windowText(TData& answer)
{
    if (!control())
        return false;
    makeString(answer, control()->getText());
    return true;
}

void THIEdit::setText(TData& data)
{
    EnterPending = false;
    const int caret = control()->textStore()->selectionStart();
    const Str text = readString(data, textIn, Str());
    control()->setText(text);
    control()->textStore()->setCaret(caret);
}

void THIEdit::text(TData& answer)
{
    if (!TextProvider || !TextProvider(answer))
        makeNull(answer);
}

void THIEdit::keyDown(std::int32_t& code)
{
    if (!enterOut.connected() || code != key::enter) {
        THIWin::keyDown(code);
        return;
    }
    if (TData fresh; TextProvider && TextProvider(fresh)) {
        // If a receiver of enterOut calls setText, EnterPending is cleared, which keeps the
        // receiver's new text from being wiped.
        EnterPending = true;
        emit(enterOut, fresh);
        if (EnterPending) {
            ChangeArmed = false;
            control()->setText(Str());
        }
    }
    code = 0;
}
