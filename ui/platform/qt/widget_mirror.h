#pragma once
// WidgetMirror: one Qt widget for every control of the windowing model, kept in step with it.
//
// The model is the only state; a widget shows what its Control holds and is rewritten from it on
// every change the backend hears of. Texts that cannot be seen (hidden, or placed outside their
// parent's client area, as the converter's work buffers and the labels it computes with are) are
// not copied into their widgets until they can be seen, so the window costs little more than the
// model itself.

#include "ui/platform/control.h"
#include "ui/platform/qt/file_drop.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <unordered_map>

class InputBridge;
class QObject;
class QProgressBar;
class QWidget;

class WidgetMirror {
public:
    WidgetMirror();
    WidgetMirror(const WidgetMirror&) = delete;
    WidgetMirror& operator=(const WidgetMirror&) = delete;
    /// Deletes the windows of controls that are still alive.
    ~WidgetMirror();

    void created(Control& control);
    void changed(Control& control, Property property);
    void destroyed(Control& control);

    /// The widget that shows `control`: a form's top-level window, or none for a tooltip or a
    /// destroyed control.
    QWidget* widgetOf(const Control& control) const;
    /// The widget that holds the widgets of the control's children: a form's client area, else
    /// the control's own widget.
    QWidget* containerOf(const Control& control) const;
    /// The control that a widget (or a part of it, such as a form's client area) shows.
    Control* controlOf(const QObject* object) const;

    /// Makes the window of `form` take dropped files for `target`.
    void acceptFileDrops(Control& form, FileDropTarget target);
    /// What `control` does with dropped files, or none when it takes none.
    const FileDropTarget* fileDropTarget(const Control& control) const;

    /// Why the model moves the focus from now on; InputBridge sets it while the model handles a
    /// key or a click. A move by Tab or Backtab makes the style draw its focus frame from then on.
    void setFocusReason(Qt::FocusReason reason) { focusReason_ = reason; }
    Qt::FocusReason focusReason() const { return focusReason_; }

private:
    struct Mirror;

    QWidget* makeWidget(Control& control, QWidget* parent);
    void adopt(Control& control, QObject* part);
    void applyAll(Control& control, Mirror& mirror);
    void place(Control& control, Mirror& mirror);
    void layoutForm(Control& form, Mirror& mirror);
    void applyWindowFlags(Control& form, Mirror& mirror);
    void applyVisible(Control& control, Mirror& mirror);
    void applyText(Control& control, Mirror& mirror);
    void applyLook(const Control& control, Mirror& mirror);
    void applyAlignment(Control& control, Mirror& mirror);
    void applyIcon(Control& form, Mirror& mirror);
    void applyWindowState(Control& form, Mirror& mirror);
    void applyFocus(Control& control, Mirror& mirror);
    void applyDefaultButton(Control& form);
    void applyTooltip(Control& tooltip, Mirror& mirror);
    void syncText(Control& control, Mirror& mirror);
    void syncSelection(Control& control, Mirror& mirror);
    void syncStatusBar(Control& form, Mirror& mirror);
    void syncProgress(Control& control, Mirror& mirror);
    void applyBarColor(QProgressBar& bar, Mirror& mirror);
    void desktopPaletteChanged();
    /// Copies the texts that could not be seen before and can be now, in `control`'s subtree.
    void refreshStaleTexts(Control& control);

    std::unordered_map<const Control*, std::unique_ptr<Mirror>> mirrors_;
    QHash<const QObject*, Control*> owners_;
    std::unique_ptr<InputBridge> input_;
    std::unique_ptr<QObject> paletteWatch_;
    Qt::FocusReason focusReason_ = Qt::OtherFocusReason;
};
