/*
 * Creates the button, routes its clicks to onClick, registers it as its form's default button when
 * Default is set, and allows multi-line captions.
 */
#include "ui/elements/button.h"

#include "ui/platform/controls.h"
#include "ui/platform/form_parts.h"

void THIButton::setup()
{
    adoptControl(createButton(parentControl(), Caption));
    Control& button = *control();
    button.setHandler(Notification::click, callbackTo<&THIButton::onClick>(*this));
    if (Default)
        if (Control* window = button.form())
            window->formParts()->setDefaultButton(&button);
    button.setStyle(button.windowStyle() | style::buttonMultiLine);
    THIWin::setup();
}
