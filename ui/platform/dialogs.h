#pragma once
// Message boxes and the open-file dialog; both go through the installed backend.

#include "ui/platform/application.h"
#include "ui/platform/backend.h"

#include <string>
#include <string_view>
#include <vector>

class PlatformState;

/// Shows a modal message box and answers the button code (answer::...), 0 when it could not be
/// shown.
int messageBox(Control* owner, std::string_view text, std::string_view caption, std::uint32_t type);

/// Shows the open-file dialog. A confirmed answer carries the chosen file as an absolute path and
/// makes that file's folder the process's current folder.
OpenDialogAnswer openFileDialog(const OpenDialogRequest& request);

/// While it lives, the next open-file dialog is not shown but answered as if the user had chosen
/// `path` in it (relative to the current folder) and kept the filter shown first. A program opens a
/// file it was handed (on its command line, by a drop) this way, so that exactly the steps run that
/// follow a file picked in the dialog. An answer still unused when it goes is dropped, so it can
/// never answer a dialog the user opens later.
class OpenDialogAnsweredOnce {
public:
    explicit OpenDialogAnsweredOnce(std::string path);
    ~OpenDialogAnsweredOnce();
    OpenDialogAnsweredOnce(const OpenDialogAnsweredOnce&) = delete;
    OpenDialogAnsweredOnce& operator=(const OpenDialogAnsweredOnce&) = delete;

    /// Whether a dialog took the answer.
    bool used() const;

private:
    PlatformState& state_;
};

/// Splits "caption|pattern|caption|pattern" into pairs; a caption without a pattern is dropped.
std::vector<FilterPair> parseFilter(std::string_view filter);
