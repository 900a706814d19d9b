#pragma once
// InputBridge: what the user does to the widgets goes to the model through ui/platform/input.h
// only, exactly as the headless backend's simulated input does; the widgets never change their own
// state. Keys, typed text, clicks, the close box and text selection are reported; the model's
// answer comes back to the widgets through WidgetMirror. Files dropped onto a form that takes them
// go to the form's FileDropTarget.

#include "ui/platform/control.h"

#include <QObject>

class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class WidgetMirror;

class InputBridge : public QObject {
public:
    explicit InputBridge(WidgetMirror& mirror) : mirror_(mirror) {}

    /// Starts reporting the input of `widget` (and of its viewport, for text fields) to `control`.
    void attach(Control& control, QWidget& widget);
    /// Stops reporting; the widget is about to go.
    void detach(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(Control& control, QKeyEvent& event);
    bool clipboardKey(Control& control, QKeyEvent& event);
    bool mouse(Control& control, QEvent& event);
    bool fileDrop(Control& control, QWidget& window, QDropEvent& event);
    void reportSelection(QWidget* widget);
    void reportClick(QWidget* widget);

    WidgetMirror& mirror_;
};
