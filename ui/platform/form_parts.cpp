/*
 * Holds the state only a form has. Each setter notifies the form of its property, except
 * forgetDefaultButton. setIcon falls back to the parent form's icon, then to "MAINICON".
 */
#include "ui/platform/form_parts.h"

#include "ui/platform/control.h"

void FormParts::setIcon(IconHandle icon)
{
    if (!icon) {
        const FormParts* parentForm = form_.parent() ? form_.parent()->formParts() : nullptr;
        icon = parentForm && parentForm->icon_ ? parentForm->icon_ : loadIcon("MAINICON");
    }
    icon_ = std::move(icon);
    form_.notify(Property::icon);
}

void FormParts::setWindowState(int state)
{
    // An out-of-range or unchanged state is ignored without a notice.
    if (state < 0 || state > 2 || state == windowState_)
        return;
    windowState_ = state;
    form_.notify(Property::windowState);
}

void FormParts::setOpacity(std::uint8_t alpha)
{
    opacity_ = alpha;
    const std::uint32_t exStyle = form_.exStyle();
    form_.setExStyle(alpha == 255 ? exStyle & ~extendedStyle::layered : exStyle | extendedStyle::layered);
    form_.notify(Property::opacity);
}

void FormParts::setDefaultButton(Control* button)
{
    defaultButton_ = button;
    form_.notify(Property::defaultButton);
}

void FormParts::forgetDefaultButton(const Control& button)
{
    if (defaultButton_ == &button)
        defaultButton_ = nullptr;
}
