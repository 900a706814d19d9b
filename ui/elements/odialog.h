#pragma once
// THIODialog: asks the user for a file with the open-file dialog.

#include "runtime/link.h"
#include "ui/platform/backend.h"

#include <memory>
#include <string>

class THIODialog {
public:
    const TLink* execute(TData& data);

    std::string InitialDir;
    std::string Filter; // caption|pattern|caption|pattern...
    std::string Title;
    std::string FileName;
    TLink fileNameOut;
    TLink cancelOut;
    TLink fileNameIn;

private:
    /// What the dialog keeps between executions; made by the first execute.
    struct Dialog {
        OpenDialogRequest request;
    };
    std::unique_ptr<Dialog> dialog_;
};
