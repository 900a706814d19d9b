#pragma once
// FormParts: what only a form has: its status bar, icon, window state, opacity, default button
// and focus navigation.

#include "ui/platform/icon.h"
#include "ui/platform/status_bar_part.h"

#include <cstdint>

class Control;

class FormParts {
public:
    explicit FormParts(Control& form) : form_(form), statusBar_(form) {}

    StatusBarPart& statusBar() { return statusBar_; }
    const StatusBarPart& statusBar() const { return statusBar_; }

    const IconHandle& icon() const { return icon_; }
    /// An absent icon falls back to the parent form's, finally to the program's icon "MAINICON".
    void setIcon(IconHandle icon);
    /// 0 normal, 1 minimized, 2 maximized; nothing happens when the state is unchanged.
    int windowState() const { return windowState_; }
    void setWindowState(int state);
    std::uint8_t opacity() const { return opacity_; }
    /// 255 removes the layered style; any other value sets it with that alpha.
    void setOpacity(std::uint8_t alpha);
    Control* defaultButton() const { return defaultButton_; }
    /// The button that Enter clicks anywhere in the form.
    void setDefaultButton(Control* button);
    /// Forgets a button that is being destroyed, without a change notice.
    void forgetDefaultButton(const Control& button);
    bool focusNavigation() const { return focusNavigation_; }
    void setFocusNavigation(bool on) { focusNavigation_ = on; }

private:
    Control& form_;
    StatusBarPart statusBar_;
    IconHandle icon_;
    int windowState_ { 0 };
    std::uint8_t opacity_ { 255 };
    Control* defaultButton_ { nullptr };
    bool focusNavigation_ { false };
};
