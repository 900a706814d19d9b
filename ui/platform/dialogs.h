#pragma once
// Message boxes and the open-file dialog; both go through the installed backend.

#include "ui/platform/application.h"
#include "ui/platform/backend.h"

#include <string>
#include <string_view>
#include <vector>

/// Shows a modal message box and answers the button code (answer::...), 0 when it could not be
/// shown.
int messageBox(Control* owner, std::string_view text, std::string_view caption, std::uint32_t type);

/// Shows the open-file dialog. A confirmed answer carries the chosen file as an absolute path and
/// makes that file's folder the process's current folder.
OpenDialogAnswer openFileDialog(const OpenDialogRequest& request);

/// Splits "caption|pattern|caption|pattern" into pairs; a caption without a pattern is dropped.
std::vector<FilterPair> parseFilter(std::string_view filter);
