#pragma once
// THIMainForm: the window element of a top-level window. It carries the program's start (dispatch
// on, start-up routines, createdOut) and end (closedOut, dispatch off).

#include "base/session_part.h"
#include "ui/elements/win.h"
#include "ui/platform/icon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class THIMainForm : public THIWin {
public:
    /// An image drawn over the client area; empty in this program.
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::string pixels;
        bool empty() const { return width == 0 || height == 0; }
    };

    enum WindowStates : std::uint8_t { normalWindow = 0, minimizedWindow = 1, maximizedWindow = 2 };
    /// The BorderStyle of a caption bar over a fixed border.
    static constexpr std::uint8_t captionFixedBorder = 3;

    explicit THIMainForm(Control* parent = nullptr);
    ~THIMainForm() override;

    void mouseDown(const MouseRecord& record) override;
    std::intptr_t messageHook(Control& control, Message& message) override;
    void shown() override;
    void setup() override;

    void setCaption(std::string_view caption);
    /// 0..9; replaces the caption, frame and box bits of the window style and the edge, tool window
    /// and modal frame bits of the extended style.
    void setBorderStyle(std::uint8_t borderStyle);
    void setIcon(IconHandle icon);
    void setHideTaskbarButton(bool hide);
    void installFormAttachment(std::unique_ptr<Attachment> attachment);

    /// The start step: dispatch on, then the start-up routines (this form's own emits createdOut
    /// and shows the window).
    void run();
    /// The placement routine that centres the window on the screen.
    void centre();

    bool IsApplicationForm = false;
    bool FirstShowDone = false;
    IconHandle FormIcon;
    /// Activated again when this form closes; none in this program.
    Control* ReactivateWindow = nullptr;
    Bitmap Background;
    bool DragByClient = false;
    std::uint8_t Opacity = 255;
    /// Applied at the first show.
    std::uint8_t WindowState = normalWindow;
    /// Loads (false) or saves (true) the window placement; chosen from PlaceKey by setup.
    Callback<void(bool)> PlacementStore;
    /// Empty: nowhere; containing ".ini\": "file.ini\section" next to the program; else a key of
    /// the user's registry, which this platform does not have: the key's values go to a file of its
    /// own in $XDG_CONFIG_HOME/ravconv/ (by default ~/.config/ravconv/).
    std::string PlaceKey;
    bool ClientSizing = false;
    /// Called at the end of setup to place the window, e.g. callbackTo<&THIMainForm::centre>.
    Callback<void()> Placement;
    TLink closeQueryIn;
    TLink activatedOut, deactivatedOut, createdOut, closedOut;

    /// The start-up list's link to a form: a form destroyed before the list ran leaves it empty,
    /// so the list never calls into a dead form.
    struct StartTicket {
        THIMainForm* form = nullptr;
        bool done = false;
    };

private:
    static void start(void* ticket);
    void started();
    /// The close message; true when the window stays (the message is handled here).
    bool close(Control& form, const Message& message);
    void storeNowhere(bool) {}
    void storeInIniFile(bool save);
    void storeInUserConfig(bool save);
    /// Saves the window's placement into `section` of `file`, or loads it from there, each value
    /// with the window's current one as its default.
    void storeIn(const std::string& file, std::string_view section, bool save);
    void savePlacement();

    std::unique_ptr<Attachment> formAttachment_;
    StartTicket* ticket_ = nullptr;
};

/// The window elements' part of a session: the start tickets of its main forms. A ticket lives
/// until the start-up list has run it, even when its form died first.
class StartTickets : public SessionPart<StartTickets> {
public:
    std::vector<std::unique_ptr<THIMainForm::StartTicket>> tickets;
};
