#include "ui/platform/platform_state.h"

#include "base/failure_report.h"
#include "ui/platform/application.h"
#include "ui/platform/dialogs.h"

#include <initializer_list>

namespace {
void showFailureBox(std::string_view text, std::string_view caption)
{
    messageBox(dialogOwner(), text, caption, 0);
}
} // namespace

PlatformState::PlatformState(Backend& backend) : ownBackend(backend)
{
    // Failures reported below the windows appear as message boxes while this session has windows.
    FailureReports::current().reporter = &showFailureBox;
}

PlatformState::~PlatformState()
{
    FailureReports::current().reporter = nullptr;
}

void PlatformState::forget(Control& control)
{
    for (Control** reference : {&focused, &capture, &active, &defaultOwner})
        if (*reference == &control)
            *reference = nullptr;
}
