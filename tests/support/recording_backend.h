/*
 * Installs itself as the current backend for its lifetime and puts back the one it replaced on
 * destruction; each message box is logged and answered ok, and each open dialog is logged and
 * answered with the next queued answer, or a default one once the queue is empty.
 */
#pragma once
// A backend for element tests: records message boxes and answers the open dialog from a script.

#include "ui/platform/backend.h"

#include <deque>
#include <string>
#include <vector>

struct RecordingBackend : Backend {
    std::vector<MessageBoxRequest> boxes;
    std::vector<OpenDialogRequest> dialogs;
    std::deque<OpenDialogAnswer> dialogAnswers;

    // Backends that replace each other must be destroyed in reverse order, or a stale previous_
    // would be put back.
    RecordingBackend() { previous_ = installBackend(this); }
    ~RecordingBackend() override { installBackend(previous_); }

    bool runMessageLoop(Application&) override { return false; }
    int showMessageBox(const MessageBoxRequest& request) override
    {
        boxes.push_back(request);
        return answer::ok;
    }
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override
    {
        dialogs.push_back(request);
        if (dialogAnswers.empty())
            return {};
        OpenDialogAnswer next = dialogAnswers.front();
        dialogAnswers.pop_front();
        return next;
    }
    Size screenSize() override { return {1920, 1080}; }
    int screenDpi() override { return 96; }

private:
    Backend* previous_ = nullptr;
};
