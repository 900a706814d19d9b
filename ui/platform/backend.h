#pragma once
// Backend: what a real toolkit must do for the windowing model.
//
// The model (Control, Application, the dialogs) calls a Backend to show things and to wait for
// the user; the backend reports what the user does by calling the functions of input.h, which run
// the same handlers a click or a key would. A backend never changes an element: it renders the
// Control tree (it learns of every change through controlCreated/controlChanged/controlDestroyed)
// and feeds input back.
//
// Behaviour belongs to the model, not to the toolkit: a renderer shows the model's check marks,
// texts and focus, and reports what the user did instead of letting its widgets act on their own
// (radio buttons do not exclude each other by themselves, edits do not keep their own text).

#include "ui/platform/control.h"
#include "ui/platform/platform_state.h"

#include <cstdint>
#include <string>
#include <vector>

class Application;

struct MessageBoxRequest {
    /// The owning form, or none for an unowned box.
    Control* owner = nullptr;
    std::string text;
    std::string caption;
    /// Buttons in the low nibble (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
    /// 5 Retry/Cancel), icon in 0xF0 (0x10 stop, 0x20 question, 0x30 exclamation, 0x40
    /// information), default button in 0xF00 (0x100 second, 0x200 third).
    std::uint32_t type = 0;
};

/// Answer codes of message boxes: 0 when the box could not be shown.
namespace answer {
inline constexpr int none = 0, ok = 1, cancel = 2, abort = 3, retry = 4, ignore = 5, yes = 6, no = 7;
}

struct FilterPair {
    std::string caption;
    std::string pattern; // e.g. "*.eep", several separated by ';'
};

struct OpenDialogRequest {
    Control* owner = nullptr;
    std::string title;
    std::vector<FilterPair> filters;
    std::string startFolder;
    std::string initialName;
    /// 1-based index of the filter pair shown first; 0 also shows the first.
    int filterIndex = 0;
};

struct OpenDialogAnswer {
    bool confirmed = false;
    /// The chosen file; a relative path is taken relative to the current folder.
    std::string path;
    /// 1-based index of the filter pair the user chose last.
    int filterIndex = 1;
};

class Backend {
public:
    virtual ~Backend() = default;

    /// Runs the message loop: delivers the user's input (through input.h) until
    /// `application.terminated()`. Answers true when it ended that way, false when it stopped
    /// with the application still running (for example because no input is left).
    virtual bool runMessageLoop(Application& application) = 0;
    /// Called once when the application ends (its form was destroyed), possibly from inside
    /// runMessageLoop; a toolkit leaves its own event loop here.
    virtual void applicationTerminated(Application&) {}

    /// Shows a modal message box and answers the code of the button pressed (answer::...).
    virtual int showMessageBox(const MessageBoxRequest& request) = 0;
    /// Shows the modal open-file dialog. It does not check that the file exists.
    virtual OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) = 0;

    /// Primary screen size in pixels.
    virtual Size screenSize() = 0;
    /// Vertical resolution in dots per inch.
    virtual int screenDpi() = 0;
    /// Size of `text` in one line in `font`. The default is a fixed-pitch estimate.
    virtual Size textExtent(const FontSpec& font, std::string_view text);

    /// A control was created (its parent, if any, already lists it).
    virtual void controlCreated(Control&) {}
    /// One property of a live control changed.
    virtual void controlChanged(Control&, Property) {}
    /// The control's window is gone; the Control object itself may live on a little longer.
    virtual void controlDestroyed(Control&) {}
    /// The program asked to move the form with the mouse, as if its caption were dragged.
    virtual void beginWindowDrag(Control& /*form*/) {}
};

/// The session's backend: the installed one, else the one the session was made with. Inline: every
/// change of a control's text asks for it.
inline Backend& currentBackend()
{
    const PlatformState& state = PlatformState::current();
    return state.installedBackend ? *state.installedBackend : state.ownBackend;
}
/// Installs `backend` (not owned; none restores the session's own) and answers the one it replaces.
Backend* installBackend(Backend* backend);

Size screenSize();
int screenDpi();
/// The resolution font heights are computed with: read from the backend once, then kept until a
/// backend is installed or the screen changes (forgetScreenDpi).
int cachedScreenDpi();
void forgetScreenDpi();
