/*
 * Backend without a screen. Simulated user actions are queued as closures by post and run in order
 * by runMessageLoop. Message boxes and open dialogs are recorded and answered by optional
 * responder functions. Control creations, changes and destructions are logged only while recording
 * is on.
 */
#include "ui/platform/headless/headless_backend.h"

#include "ui/platform/application.h"
#include "ui/platform/input.h"

#include <memory>
#include <ostream>

void HeadlessBackend::setScreenDpi(int dpi)
{
    dpi_ = dpi;
    forgetScreenDpi();
}

void HeadlessBackend::postClick(Control& control)
{
    // The control is captured by reference, so it must outlive the queued action.
    post([&control] { userClick(control); });
}

void HeadlessBackend::postType(Control& control, std::string text)
{
    post([&control, text = std::move(text)] { userType(control, text); });
}

void HeadlessBackend::postKey(Control& control, int keyCode, bool shift)
{
    post([&control, keyCode, shift] { userKey(control, keyCode, shift); });
}

void HeadlessBackend::postClose(Control& form)
{
    post([&form] { userClose(form); });
}

bool HeadlessBackend::runMessageLoop(Application& application)
{
    while (!application.terminated()) {
        // Draining the queue before the application terminates answers false. True means it
        // terminated.
        if (pending_.empty())
            return false;
        // The action is taken off the queue before it runs, so it can post further actions.
        const std::function<void()> action = std::move(pending_.front());
        pending_.pop_front();
        action();
    }
    return true;
}

int HeadlessBackend::showMessageBox(const MessageBoxRequest& request)
{
    // Without a responder the answer is answer::none, and the box is still recorded.
    const int answer = messageBoxResponder_ ? messageBoxResponder_(request) : answer::none;
    messageBoxes_.push_back({request, answer});
    return answer;
}

OpenDialogAnswer HeadlessBackend::showOpenDialog(const OpenDialogRequest& request)
{
    openDialogs_.push_back(request);
    // The request is recorded first. Without a responder it gets an unconfirmed answer that keeps
    // its filter index.
    if (!openDialogResponder_)
        return {false, {}, request.filterIndex};
    return openDialogResponder_(request);
}

void HeadlessBackend::controlCreated(Control& control)
{
    if (recording_)
        changes_.push_back({ChangeKind::created, &control, Property::bounds});
}

void HeadlessBackend::controlChanged(Control& control, Property property)
{
    if (recording_)
        changes_.push_back({ChangeKind::changed, &control, property});
}

void HeadlessBackend::controlDestroyed(Control& control)
{
    if (recording_)
        changes_.push_back({ChangeKind::destroyed, &control, Property::bounds});
}

HeadlessBackend::MessageBoxResponder answerEveryMessageBox(int answer, std::ostream* echo)
{
    return [answer, echo](const MessageBoxRequest& request) {
        if (echo)
            *echo << request.caption << ": " << request.text << '\n';
        return answer;
    };
}

HeadlessBackend::OpenDialogResponder chooseFilesInTurn(std::vector<std::string> paths)
{
    // The queue is shared, so copies of the responder consume one list. Each call takes the next
    // path.
    auto queue = std::make_shared<std::deque<std::string>>(paths.begin(), paths.end());
    return [queue](const OpenDialogRequest& request) {
        if (queue->empty())
            return OpenDialogAnswer{false, {}, request.filterIndex};
        // A filter index of 0 is answered as 1.
        OpenDialogAnswer answer{true, queue->front(), request.filterIndex ? request.filterIndex : 1};
        queue->pop_front();
        return answer;
    };
}
