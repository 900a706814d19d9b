#pragma once
// The windowing layer's part of a session: its backend, its application object and the references
// it keeps to controls (focus, mouse capture, active form, default dialog owner).

#include "base/session_part.h"

#include <memory>
#include <optional>
#include <string>

class Application;
class Backend;
class Control;

class PlatformState : public SessionPart<PlatformState> {
public:
    /// `backend` serves the session unless another is installed (installBackend); not owned.
    explicit PlatformState(Backend& backend);
    ~PlatformState();

    Backend& ownBackend;
    Backend* installedBackend = nullptr;
    std::unique_ptr<Application> application;

    Control* focused = nullptr;
    Control* capture = nullptr;
    Control* active = nullptr;
    Control* defaultOwner = nullptr;

    /// Numbers controls in the order they were created (tab order breaks ties with it).
    int creationCounter = 0;
    /// The screen resolution fonts are sized with, once read (0 until then).
    int cachedDpi = 0;

    /// The answer the next open-file dialog takes instead of being shown (OpenDialogAnsweredOnce).
    std::optional<std::string> presetDialogAnswer;
    bool presetDialogAnswerUsed = false;

    /// Drops every reference to a control whose window is being destroyed, without messages.
    void forget(Control& control);
};
