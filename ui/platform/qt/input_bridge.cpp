#include "ui/platform/qt/input_bridge.h"

#include "ui/platform/focus.h"
#include "ui/platform/input.h"
#include "ui/platform/qt/text_positions.h"
#include "ui/platform/qt/widget_mirror.h"
#include "ui/platform/text_store.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QUrl>
#include <QWheelEvent>

#include <string>

namespace {
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The virtual-key code of a Qt key, or 0 for a key that has none.
int virtualKey(const QKeyEvent& event)
{
    const int k = event.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // the same codes
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return key::backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return key::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::enter;
    case Qt::Key_Shift:
        return key::shift;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return key::escape;
    case Qt::Key_Space:
        return key::space;
    case Qt::Key_PageUp:
        return key::pageUp;
    case Qt::Key_PageDown:
        return key::pageDown;
    case Qt::Key_End:
        return key::end;
    case Qt::Key_Home:
        return key::home;
    case Qt::Key_Left:
        return key::left;
    case Qt::Key_Up:
        return key::up;
    case Qt::Key_Right:
        return key::right;
    case Qt::Key_Down:
        return key::down;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return key::del;
    default:
        return 0;
    }
}

// The characters a key types, without the control characters that the layer derives from the
// key code itself (Enter, Tab, Backspace, Escape) or that no edit takes.
std::string typedText(const QKeyEvent& event)
{
    const QString text = event.text();
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return {};
    return utf8(text);
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 3;
    default:
        return 1;
    }
}

std::uint32_t heldButtons(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1u : 0u) | (buttons & Qt::RightButton ? 2u : 0u) |
           (buttons & Qt::MiddleButton ? 16u : 0u);
}

// What a paste types: line breaks become the Enter character, which a multi-line field turns
// into CR LF and a single-line field ignores.
std::string pastedText(const QString& clipboard)
{
    QString text = clipboard;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return utf8(text);
}

// The first local file among the dropped URLs, in the file system's encoding; empty when there is
// none.
std::string firstLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return QFile::encodeName(url.toLocalFile()).toStdString();
    return {};
}

// Gives the focus moves of one input the input's reason, and gives back the reason of the input
// that was being handled when this one came (from a modal dialog's own event loop).
class FocusReasonScope {
public:
    FocusReasonScope(WidgetMirror& mirror, Qt::FocusReason reason) : mirror_(mirror), previous_(mirror.focusReason())
    {
        mirror.setFocusReason(reason);
    }
    ~FocusReasonScope() { mirror_.setFocusReason(previous_); }
    FocusReasonScope(const FocusReasonScope&) = delete;
    FocusReasonScope& operator=(const FocusReasonScope&) = delete;

private:
    WidgetMirror& mirror_;
    Qt::FocusReason previous_;
};

// The window only reads a dropped file: a drop must never tell its source to move (and so delete)
// it.
bool takeAsCopy(QDropEvent& event)
{
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (event.possibleActions() & action) {
            event.setDropAction(action);
            event.accept();
            return true;
        }
    }
    event.ignore();
    return false;
}
} // namespace

void InputBridge::attach(Control& control, QWidget& widget)
{
    widget.installEventFilter(this);
    if (auto* text = qobject_cast<QPlainTextEdit*>(&widget)) {
        text->viewport()->installEventFilter(this);
        connect(text, &QPlainTextEdit::selectionChanged, this, [this, text] { reportSelection(text); });
        connect(text, &QPlainTextEdit::cursorPositionChanged, this, [this, text] { reportSelection(text); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        connect(edit, &QLineEdit::selectionChanged, this, [this, edit] { reportSelection(edit); });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, edit] { reportSelection(edit); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget); button && control.isButton()) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { reportClick(button); });
    }
}

void InputBridge::detach(QWidget& widget)
{
    widget.removeEventFilter(this);
    if (auto* text = qobject_cast<QPlainTextEdit*>(&widget))
        text->viewport()->removeEventFilter(this);
    disconnect(&widget, nullptr, this, nullptr);
}

void InputBridge::reportClick(QWidget* widget)
{
    if (Control* control = mirror_.controlOf(widget))
        userClick(*control);
}

void InputBridge::reportSelection(QWidget* widget)
{
    Control* control = mirror_.controlOf(widget);
    if (!control)
        return;
    const std::string_view text = control->getText().view();
    int start = 0;
    int end = 0;
    bool multiLine = true;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        multiLine = false;
        start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        start = plain->textCursor().selectionStart();
        end = plain->textCursor().selectionEnd();
    }
    const int first = modelOffset(text, start, multiLine);
    userSelect(*control, first, modelOffset(text, end, multiLine) - first);
}

bool InputBridge::eventFilter(QObject* watched, QEvent* event)
{
    Control* control = mirror_.controlOf(watched);
    if (!control || !control->alive())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(*control, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        // The model took the whole key with its press; the widget must not edit or click on its own.
        return true;
    case QEvent::InputMethod: {
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!committed.isEmpty())
            userType(*control, utf8(committed));
        return true;
    }
    case QEvent::Close:
        if (control->kind() != ControlKind::form || watched != mirror_.widgetOf(*control))
            return false;
        // The model decides whether the window closes; a closed form's widget goes with it.
        event->ignore();
        userClose(*control);
        return true;
    case QEvent::Enter:
        userMouseHover(*control);
        return false;
    case QEvent::Leave:
        userMouseLeave(*control);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return mouse(*control, *event);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (QWidget* window = mirror_.widgetOf(*control); window && watched == window)
            return fileDrop(*control, *window, static_cast<QDropEvent&>(*event));
        return false;
    default:
        return false;
    }
}

bool InputBridge::keyPressed(Control& control, QKeyEvent& event)
{
    if (control.textStore() && clipboardKey(control, event))
        return true;
    const int code = virtualKey(event);
    const std::string typed = typedText(event);
    if (code == 0) {
        // Keys without a code of their own (letters of other alphabets, punctuation) only type.
        if (!typed.empty())
            userType(control, typed);
        return true;
    }
    // A held Space presses a button once, not once per repeat.
    if (code == key::space && control.isButton() && event.isAutoRepeat())
        return true;
    const bool shift = (event.modifiers() & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    const FocusReasonScope reason(mirror_, shift ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    userKey(control, code, shift, typed);
    return true;
}

bool InputBridge::clipboardKey(Control& control, QKeyEvent& event)
{
    const TextStore& store = *control.textStore();
    const auto selected = [&control, &store] {
        const std::string_view text = control.getText().view();
        return displayText(text.substr(static_cast<std::size_t>(store.selectionStart()),
                                       static_cast<std::size_t>(store.selectionLength())),
                           control.kind() != ControlKind::edit);
    };
    const bool copyable = store.selectionLength() > 0 && !(store.options() & editPassword);
    if (event.matches(QKeySequence::Copy)) {
        if (copyable)
            QGuiApplication::clipboard()->setText(selected());
        return true;
    }
    if (event.matches(QKeySequence::Cut)) {
        if (copyable && !store.readOnly()) {
            QGuiApplication::clipboard()->setText(selected());
            userKey(control, key::del);
        }
        return true;
    }
    if (event.matches(QKeySequence::Paste)) {
        userType(control, pastedText(QGuiApplication::clipboard()->text()));
        return true;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        userSelect(control, 0, -1);
        return true;
    }
    return false;
}

bool InputBridge::mouse(Control& control, QEvent& event)
{
    // Buttons report their clicks through their clicked signal, and labels through a release.
    if (control.isButton())
        return false;
    if (event.type() == QEvent::Wheel) {
        const auto& wheel = static_cast<QWheelEvent&>(event);
        const QPoint at = wheel.position().toPoint();
        userWheel(control, wheel.angleDelta().y(), heldButtons(wheel.buttons()), at.x(), at.y());
        return false;
    }
    const auto& press = static_cast<QMouseEvent&>(event);
    const FocusReasonScope reason(mirror_, Qt::MouseFocusReason);
    const QPoint at = press.position().toPoint();
    const int button = mouseButton(press.button());
    if (control.kind() == ControlKind::label) {
        if (event.type() == QEvent::MouseButtonRelease && press.button() == Qt::LeftButton)
            userClick(control);
        return false;
    }
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        userMouseDown(control, button, at.x(), at.y());
        break;
    case QEvent::MouseButtonRelease:
        userMouseUp(control, button, at.x(), at.y());
        break;
    case QEvent::MouseButtonDblClick:
        userDoubleClick(control, button, at.x(), at.y());
        break;
    default:
        userMouseMove(control, at.x(), at.y(), heldButtons(press.buttons()));
        break;
    }
    // A middle click would paste the primary selection behind the model's back.
    const bool middle = press.button() == Qt::MiddleButton || (press.buttons() & Qt::MiddleButton);
    return control.textStore() && middle;
}

bool InputBridge::fileDrop(Control& control, QWidget& window, QDropEvent& event)
{
    const FileDropTarget* target = mirror_.fileDropTarget(control);
    const std::string path = firstLocalFile(event.mimeData());
    // A modal dialog keeps the user from the window's controls; it keeps drops out as well.
    if (!target || path.empty() || QApplication::activeModalWidget() || !target->canTake()) {
        event.ignore();
        return true;
    }
    if (!takeAsCopy(event) || event.type() != QEvent::Drop)
        return true;
    // What the file starts may be long work or a message box: it runs once the drop has ended.
    QMetaObject::invokeMethod(
        this,
        [this, shown = QPointer<QWidget>(&window), path] {
            Control* form = shown ? mirror_.controlOf(shown) : nullptr;
            const FileDropTarget* current = form && form->alive() ? mirror_.fileDropTarget(*form) : nullptr;
            if (current && !QApplication::activeModalWidget() && current->canTake())
                current->take(path);
        },
        Qt::QueuedConnection);
    return true;
}
