#pragma once
// Keyboard focus and the focus navigation of forms.

#include "ui/platform/control.h"

/// Virtual key codes the layer interprets.
namespace key {
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, escape = 27, space = 32, pageUp = 33,
                     pageDown = 34, end = 35, home = 36, left = 37, up = 38, right = 39, down = 40,
                     del = 46;
}

/// Whether a control of this kind can hold the keyboard focus.
bool takesFocus(const Control& control);

Control* focusedControl();
/// Moves the keyboard focus: the old control gets message 0x0008, the new one 0x0007.
void setFocus(Control* control);

/// Installs on `form` the handler that sees every key-down of its controls first and moves the
/// focus on Tab (Shift+Tab backwards) by tab position, wrapping around. Installing it twice is
/// the same as once.
void installFocusNavigation(Control& form);

enum class FocusDirection : std::uint8_t { forward, backward };
/// The control that Tab or Shift+Tab moves to from `from` inside its form, or none.
Control* nextInTabOrder(Control& from, FocusDirection direction);

/// The control that gets the mouse until released, or none.
Control* captureControl();
void setCapture(Control& control);
void releaseCapture();
