#pragma once
// HeadlessBackend: the windowing model without a screen, for tests and the command line.
//
// Nothing is drawn. Message boxes and the open dialog are answered by responders; user actions are
// posted and run by the message loop one after the other until the application form closes.

#include "ui/platform/backend.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class HeadlessBackend : public Backend {
public:
    using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
    using OpenDialogResponder = std::function<OpenDialogAnswer(const OpenDialogRequest&)>;

    struct ShownMessageBox {
        MessageBoxRequest request;
        int answer = 0;
    };
    enum class ChangeKind : std::uint8_t { created, changed, destroyed };
    struct Change {
        ChangeKind kind;
        const Control* control;
        Property property;
    };

    /// Size 1920 x 1080 at 96 dpi.
    HeadlessBackend() = default;

    void setScreenSize(Size size) { screen_ = size; }
    void setScreenDpi(int dpi);

    /// Without a responder a message box answers 0 (it could not be shown).
    void setMessageBoxResponder(MessageBoxResponder responder) { messageBoxResponder_ = std::move(responder); }
    /// Without a responder the open dialog is cancelled.
    void setOpenDialogResponder(OpenDialogResponder responder) { openDialogResponder_ = std::move(responder); }

    /// Queues a user action for the message loop. The controls it names must outlive the loop.
    void post(std::function<void()> action) { pending_.push_back(std::move(action)); }
    void postClick(Control& control);
    void postType(Control& control, std::string text);
    void postKey(Control& control, int keyCode, bool shift = false);
    void postClose(Control& form);
    std::size_t pendingActions() const { return pending_.size(); }

    /// Runs the posted actions in order (an action may post more) until the application is
    /// terminated. When none is left with the application still running it returns false at once
    /// instead of waiting for input that cannot come.
    bool runMessageLoop(Application& application) override;

    int showMessageBox(const MessageBoxRequest& request) override;
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override;
    /// Every box shown so far with its answer, and every open dialog request.
    const std::vector<ShownMessageBox>& messageBoxes() const { return messageBoxes_; }
    const std::vector<OpenDialogRequest>& openDialogs() const { return openDialogs_; }

    Size screenSize() override { return screen_; }
    int screenDpi() override { return dpi_; }

    /// Records what a renderer would be told, for tests that check the mirror is kept up to date.
    void recordChanges(bool on) { recording_ = on; }
    const std::vector<Change>& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }
    void controlCreated(Control& control) override;
    void controlChanged(Control& control, Property property) override;
    void controlDestroyed(Control& control) override;

private:
    Size screen_{1920, 1080};
    int dpi_ = 96;
    MessageBoxResponder messageBoxResponder_;
    OpenDialogResponder openDialogResponder_;
    std::deque<std::function<void()>> pending_;
    std::vector<ShownMessageBox> messageBoxes_;
    std::vector<OpenDialogRequest> openDialogs_;
    bool recording_ = false;
    std::vector<Change> changes_;
};

/// A responder that answers every message box with `answer`, first writing "caption: text" as
/// one line to `echo` when given.
HeadlessBackend::MessageBoxResponder answerEveryMessageBox(int answer, std::ostream* echo = nullptr);
/// A responder that confirms the open dialog with the given paths in turn and cancels once they
/// are used up.
HeadlessBackend::OpenDialogResponder chooseFilesInTurn(std::vector<std::string> paths);
