#pragma once
// User input: a backend reports what the user does by calling these. Each runs the same messages
// and handlers a real click, key or mouse action would, so the elements cannot tell them apart.
// Input to a control that cannot take it (disabled itself or by a parent, hidden, destroyed) is
// dropped, as the platform would.

#include "ui/platform/control.h"

#include <cstdint>
#include <string_view>

/// Mouse press and release in the middle of the control, then its click.
void userClick(Control& control);
/// Key down (seen first by the form's focus navigation, then by the control's handler), the
/// character the key types (`typed`, or the character of Enter, Tab, Backspace, Escape, Space),
/// and key up; Space then clicks a button.
void userKey(Control& control, int keyCode, bool shift = false, std::string_view typed = {});
/// Types UTF-8 text: one character notification per character; an edit inserts what its handler
/// leaves unswallowed.
void userType(Control& control, std::string_view text);
/// The user pressed the form's close box.
void userClose(Control& form);

/// Buttons: 1 left, 2 right, 3 middle. `held` are the held-button flags (1 left, 2 right, 16 middle)
/// as the platform reports them with the message.
void userMouseDown(Control& control, int button, int x, int y);
void userMouseUp(Control& control, int button, int x, int y);
void userMouseMove(Control& control, int x, int y, std::uint32_t held = 0);
void userDoubleClick(Control& control, int button, int x, int y);
/// One wheel turn by `delta` (120 a notch, negative downwards) with key flags in the low half.
void userWheel(Control& control, int delta, std::uint32_t keyFlags, int x, int y);
/// Reported only when the control asked for it (trackMouse).
void userMouseHover(Control& control);
void userMouseLeave(Control& control);
/// The user clicked a detected address in a rich edit.
void userClickLink(Control& richEdit, std::string_view address);
/// The user moved the caret or the selection of an edit.
void userSelect(Control& control, int start, int length);
/// The user changed an edit's text without single keys (pasting, dropping, an input method): the
/// text is replaced and the change notification runs, as for typing.
void userEditText(Control& control, std::string_view text);
/// The user put the keyboard focus on a control (a toolkit reports this when it moves the focus).
void userFocus(Control& control);
/// The user activated a form, e.g. by clicking into it.
void userActivate(Control& form);
/// The user moved or resized a form; the hooks see the proposed placement first.
void userPlace(Control& form, int left, int top, int width, int height);
/// The form was painted: answers true when a hook painted the background itself.
bool userEraseBackground(Control& form);
