#pragma once
// QtBackend: the windowing model shown in real Qt 6 Widgets windows.
//
// Every Control gets a widget that mirrors it (WidgetMirror); what the user does to the widgets
// reaches the model only through ui/platform/input.h (InputBridge). Message boxes and the open
// dialog are real modal Qt dialogs owned by the form's window, and the message loop is Qt's.

#include "ui/platform/backend.h"
#include "ui/platform/qt/file_drop.h"

#include <QFontMetrics>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class QWidget;
class WidgetMirror;

class QtBackend : public Backend {
public:
    /// Needs a QApplication; installBackend makes it the one in use.
    QtBackend();
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;
    /// Deletes the windows still shown, and uninstalls itself when it is the backend in use.
    ~QtBackend() override;

    /// Runs Qt's event loop until the application is terminated.
    bool runMessageLoop(Application& application) override;
    /// Leaves Qt's event loop when runMessageLoop is running it.
    void applicationTerminated(Application& application) override;

    int showMessageBox(const MessageBoxRequest& request) override;
    OpenDialogAnswer showOpenDialog(const OpenDialogRequest& request) override;

    Size screenSize() override;
    int screenDpi() override;
    /// Measured with the Qt font that shows `font`.
    Size textExtent(const FontSpec& font, std::string_view text) override;

    void controlCreated(Control& control) override;
    void controlChanged(Control& control, Property property) override;
    void controlDestroyed(Control& control) override;

    /// The widget that shows `control` (a form's top-level window), or none.
    QWidget* widgetOf(const Control& control) const;
    /// The control that `widget` shows, or none.
    Control* controlOf(const QWidget* widget) const;

    /// Lets the user drop files onto the window of `form` until the form is destroyed. A drag is
    /// taken only when it holds a local file, no modal dialog is open and `target.canTake()` says
    /// yes; the first local file of a drop then goes to `target.take`, from the event loop right
    /// after the drop has ended (the program that the file came from waits for that end). URLs of
    /// other kinds are passed over.
    void acceptFileDrops(Control& form, FileDropTarget target);

private:
    QWidget* ownerWindow(const Control* owner) const;

    std::unique_ptr<WidgetMirror> mirror_;
    bool loopRunning_ = false;
    /// The font measured last and the widths of its texts: the labels that the converter computes
    /// with size themselves to every new text, mostly in one font and to few texts.
    FontSpec measuredFont_;
    std::optional<QFontMetrics> metrics_;
    std::unordered_map<std::string, int> widths_;
};
