/*
 * Turns user actions into the messages and handler calls a control would get from the platform.
 * Mouse actions become button messages with packed coordinates; a key passes through the form's
 * Tab navigation, the control's key-down handler, the default button and the edit's own key
 * handling, then its character is typed. Typed text is decoded from UTF-8 one code point at a time
 * for the character handler and then the edit. Most entry points check acceptsInput first and
 * again after sending messages, because a handler may disable or destroy the control midway.
 */
#include "ui/platform/input.h"

#include "base/utf8.h"
#include "ui/platform/application.h"
#include "ui/platform/focus.h"
#include "ui/platform/form_parts.h"
#include "ui/platform/text_store.h"

#include <cctype>
#include <string>

namespace {
// Packs x into the low 16 bits and y into the high 16, each cut to 16 bits: x 3, y 2 give
// 0x00020003.
std::intptr_t packPoint(int x, int y)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

// Button 2 gives 2, button 3 gives 16, any other 1.
std::intptr_t heldFlag(int button)
{
    return button == 2 ? 2 : button == 3 ? 16 : 1;
}

// Adds 3 per button past the left one, so right and middle messages lie 3 and 6 above the left
// one; a button outside 1 to 3 is taken as left.
std::uint32_t buttonMessage(std::uint32_t leftMessage, int button)
{
    return leftMessage + static_cast<std::uint32_t>((button >= 1 && button <= 3 ? button : 1) - 1) * 3;
}

bool wantsTab(const Control& c)
{
    const TextStore* store = c.textStore();
    return store && store->wantsTab();
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One code point at `i` (an invalid byte stands for itself); advances `i`.
std::int32_t nextCodePoint(std::string_view text, std::size_t& i)
{
    // The lead's payload is masked by 0x3F >> extra and each continuation adds six bits: C3 A9
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. A sequence cut off by the end or by a byte that
    // is not a continuation answers the lead alone, moving past it only.
    const auto lead = static_cast<unsigned char>(text[i++]);
    const int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
    if (lead < 0x80 || extra == 0 || i + static_cast<std::size_t>(extra) > text.size())
        return lead;
    std::int32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (!isContinuation(text[i + static_cast<std::size_t>(k)]))
            return lead;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

// Steps back one byte, then on while that byte is a continuation: in "aé" (61 C3 A9) position 3
// goes to 1. Position 0 stays 0.
int previousCharacterStart(const Control& c, int position)
{
    const std::string_view text = c.getText().view();
    while (position > 0 && isContinuation(text[static_cast<std::size_t>(--position)])) {
    }
    return position;
}

// Steps forward one byte and over any continuation bytes; at or past the end it answers the size.
int nextCharacterEnd(const Control& c, int position)
{
    const std::string_view text = c.getText().view();
    const int size = static_cast<int>(text.size());
    if (position >= size)
        return size;
    ++position;
    while (position < size && isContinuation(text[static_cast<std::size_t>(position)]))
        ++position;
    return position;
}

// What an edit does with a character its handlers left alone.
void editCharacter(Control& c, std::int32_t ch)
{
    // Backspace with no selection first selects the character before the caret and removes nothing
    // at position 0; Enter inserts CR LF only in a multi-line edit; Tab goes in only where the
    // edit takes it.
    TextStore* store = c.textStore();
    if (!store || store->readOnly())
        return;
    if (ch == '\b') {
        if (store->selectionLength() == 0) {
            const int start = previousCharacterStart(c, store->selectionStart());
            store->setSelection(start, store->selectionStart() - start);
        }
        if (store->selectionLength() > 0)
            store->replaceSelection({});
        return;
    }
    if (ch == '\r') {
        if (store->multiLine())
            store->replaceSelection("\r\n");
        return;
    }
    if (ch == '\t') {
        if (store->multiLine() || store->wantsTab())
            store->replaceSelection("\t");
        return;
    }
    // Other control characters, Escape among them, and DEL are dropped.
    if (ch < 0x20 || ch == 0x7F)
        return;
    // Case folding touches ASCII only; with both options set, lower case wins because it is
    // applied last.
    if (ch < 0x80 && (store->options() & editUpperCase))
        ch = std::toupper(ch);
    if (ch < 0x80 && (store->options() & editLowerCase))
        ch = std::tolower(ch);
    store->replaceSelection(encodeUtf8(static_cast<std::uint32_t>(ch)));
}

// What an edit does with a key-down its handlers left alone.
void editKey(Control& c, int code)
{
    // Caret moves also run on read-only edits; only Delete is refused there.
    TextStore* store = c.textStore();
    if (!store)
        return;
    const int caret = store->selectionStart();
    switch (code) {
    case key::del:
        if (store->readOnly())
            return;
        // Delete selects the next character when nothing is selected; at the end that selection is
        // empty and nothing is removed.
        if (store->selectionLength() == 0)
            store->setSelection(caret, nextCharacterEnd(c, caret) - caret);
        if (store->selectionLength() > 0)
            store->replaceSelection({});
        return;
    case key::left:
        // Left moves from the selection start and Right from its end, so either collapses a
        // selection to a caret one character beyond that side.
        store->setCaret(previousCharacterStart(c, caret));
        return;
    case key::right:
        store->setCaret(nextCharacterEnd(c, caret + store->selectionLength()));
        return;
    case key::home:
        store->setCaret(0);
        return;
    case key::end:
        store->setCaret(static_cast<int>(c.getText().size()));
        return;
    default:
        return;
    }
}

void typeCharacters(Control& c, std::string_view text)
{
    // The loop stops as soon as a handler leaves the control unable to take input.
    for (std::size_t i = 0; i < text.size() && c.acceptsInput();) {
        std::int32_t ch = nextCodePoint(text, i);
        if (const KeyHandler handler = c.keyHandler(KeyEvent::character))
            handler(ch);
        // A character the handler left 0 does not reach the edit.
        if (ch != 0)
            editCharacter(c, ch);
    }
}

std::string_view characterOfKey(int code)
{
    switch (code) {
    case key::backspace:
        return "\b";
    case key::tab:
        return "\t";
    case key::enter:
        return "\r";
    case key::escape:
        return "\x1B";
    case key::space:
        return " ";
    default:
        // Other keys type nothing unless userKey is given `typed`.
        return {};
    }
}

// The layer's own handling of a key-down before the control sees it; true when it took the key.
bool formTakesKey(Control& c, int code, bool shift)
{
    // Only Tab is taken, and only when the form navigates focus and the control does not want Tab;
    // it is taken even when no next control is found.
    Control* form = c.form();
    if (!form || !form->formParts()->focusNavigation() || code != key::tab || wantsTab(c))
        return false;
    if (Control* next = nextInTabOrder(c, shift ? FocusDirection::backward : FocusDirection::forward))
        setFocus(next);
    return true;
}

bool defaultButtonTakesEnter(Control& c)
{
    Control* form = c.form();
    Control* button = form ? form->formParts()->defaultButton() : nullptr;
    // A multi-line edit keeps Enter for its own line breaks.
    if (!button || (c.textStore() && c.textStore()->multiLine()))
        return false;
    button->click();
    return true;
}
} // namespace

void userClick(Control& control)
{
    if (!control.acceptsInput())
        return;
    // Aims at the middle of the control. acceptsInput is checked again after the mouse messages,
    // whose handlers may disable or destroy it, and only buttons and labels are clicked.
    const int x = control.getWidth() / 2;
    const int y = control.getHeight() / 2;
    userMouseDown(control, 1, x, y);
    userMouseUp(control, 1, x, y);
    if (control.acceptsInput() && (control.isButton() || control.kind() == ControlKind::label))
        control.click();
}

void userKey(Control& control, int keyCode, bool shift, std::string_view typed)
{
    if (!control.acceptsInput())
        return;
    if (!formTakesKey(control, keyCode, shift)) {
        // The key-down handler may change or zero the code; the default button and editKey see the
        // changed code, while the typed character comes from the original keyCode.
        std::int32_t code = keyCode;
        if (const KeyHandler handler = control.keyHandler(KeyEvent::down))
            handler(code);
        const bool taken = code == key::enter && defaultButtonTakesEnter(control);
        if (code != 0 && !taken)
            editKey(control, code);
        // As on the platform, the character is produced even when a handler swallowed the key-down;
        // the handlers themselves keep it from being reported.
        if (!taken)
            typeCharacters(control, typed.empty() ? characterOfKey(keyCode) : typed);
    }
    // Key up is reported even when the form took the key, and its handler runs only while the
    // control is still alive.
    std::int32_t up = keyCode;
    if (const KeyHandler handler = control.keyHandler(KeyEvent::up); handler && control.alive())
        handler(up);
    // A focused button is pressed by Space, when the key goes up.
    if (keyCode == key::space && control.isButton() && control.acceptsInput())
        control.click();
}

void userType(Control& control, std::string_view text)
{
    if (control.acceptsInput())
        typeCharacters(control, text);
}

void userClose(Control& form)
{
    // Sent without an acceptsInput check, so a disabled form still gets the close message.
    form.send(msg::close, 0, 0);
}

void userMouseDown(Control& control, int button, int x, int y)
{
    if (!control.acceptsInput())
        return;
    // Focus moves after the message, and only when the control still accepts input once its
    // handler has run.
    control.send(buttonMessage(msg::leftDown, button), heldFlag(button), packPoint(x, y));
    if (takesFocus(control) && control.acceptsInput())
        setFocus(&control);
}

void userMouseUp(Control& control, int button, int x, int y)
{
    if (control.acceptsInput())
        control.send(buttonMessage(msg::leftUp, button), 0, packPoint(x, y));
}

void userMouseMove(Control& control, int x, int y, std::uint32_t held)
{
    if (control.acceptsInput())
        control.send(msg::mouseMove, static_cast<std::intptr_t>(held), packPoint(x, y));
}

void userDoubleClick(Control& control, int button, int x, int y)
{
    if (control.acceptsInput())
        control.send(buttonMessage(msg::leftDoubleClick, button), heldFlag(button), packPoint(x, y));
}

void userWheel(Control& control, int delta, std::uint32_t keyFlags, int x, int y)
{
    if (!control.acceptsInput())
        return;
    // Delta goes into the high 16 bits: -120 becomes 0xFF880000, with the key flags in the low
    // half.
    const auto first = static_cast<std::int32_t>((static_cast<std::uint32_t>(delta) << 16) | (keyFlags & 0xFFFF));
    control.send(msg::mouseWheel, first, packPoint(x, y));
}

void userMouseHover(Control& control)
{
    // Bit 1 of trackedMouse asks for hover and bit 2 for leave; each is cleared before the
    // message, so one request yields one report.
    if (!(control.trackedMouse() & 1))
        return;
    control.clearTracking(1);
    control.send(msg::mouseHover);
}

void userMouseLeave(Control& control)
{
    if (!(control.trackedMouse() & 2))
        return;
    control.clearTracking(2);
    control.send(msg::mouseLeave);
}

void userClickLink(Control& richEdit, std::string_view address)
{
    const TextStore* store = richEdit.textStore();
    if (richEdit.acceptsInput() && store && store->urlDetection() && richEdit.urlHandler())
        richEdit.urlHandler()(address);
}

void userSelect(Control& control, int start, int length)
{
    // Only aliveness is checked, so a disabled or hidden edit can still have its selection set.
    if (TextStore* store = control.textStore(); store && control.alive())
        store->setSelection(start, length);
}

bool userEraseBackground(Control& form)
{
    return form.send(msg::eraseBackground) != 0;
}

void userEditText(Control& control, std::string_view text)
{
    TextStore* store = control.textStore();
    if (!control.acceptsInput() || !store || store->readOnly())
        return;
    // Replaces the text through the selection, from 0 with length -1, so the change goes through
    // the store as typed text does.
    store->setSelection(0, -1);
    store->replaceSelection(text);
}

void userFocus(Control& control)
{
    if (control.acceptsInput())
        setFocus(&control);
}

void userActivate(Control& form)
{
    // Only a live, visible form is activated; other controls are ignored.
    if (form.alive() && form.visible() && form.kind() == ControlKind::form)
        activateForm(&form);
}

void userPlace(Control& form, int left, int top, int width, int height)
{
    if (form.alive())
        form.setBounds(left, top, width, height);
}
