#pragma once
// Session: everything one run of the converter owns, made by the program's entry, by each test and
// by each command-line conversion. Its parts become the current ones of the thread that makes it
// (see base/session_part.h); nothing outlives it and nothing needs resetting by hand. Sessions in
// different threads run side by side without sharing a value.

#include "base/failure_report.h"
#include "base/file_output.h"
#include "base/record_sets.h"
#include "runtime/link.h"
#include "ui/elements/hint_manager.h"
#include "ui/elements/main_form.h"
#include "ui/platform/backend.h"
#include "ui/platform/platform_state.h"

#include <memory>

class Session {
public:
    /// A session shown by `backend`; by a headless backend when none is given.
    explicit Session(std::unique_ptr<Backend> backend = {});
    /// A session shown by `backend`, which outlives it (a test's backend shared by several runs).
    explicit Session(Backend& backend);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The backend the session was made with (another may be installed over it).
    Backend& backend() const { return backend_; }

private:
    // In the order of the floors, so that the upper ones end first.
    FailureReports failureReports_;
    FileProtections fileProtections_;
    RecordSetsOption recordSetsOption_;
    Dispatch dispatch_;
    std::unique_ptr<Backend> ownBackend_;
    Backend& backend_;
    PlatformState platform_;
    HintService hints_;
    StartTickets startTickets_;
};

/// The current folder is one per process; a thread that runs a session of its own calls this first,
/// so that the open dialog's change of folder stays within its session.
void keepCurrentFolderToThisThread();
