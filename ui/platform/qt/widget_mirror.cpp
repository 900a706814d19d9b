/*
 * Keeps one Mirror record per model Control in mirrors_: created() builds the widget and applies
 * every property, changed() reapplies the one property that moved, and destroyed() drops the
 * record and defers the widget's deletion. owners_ maps every widget part (window, client area,
 * text viewport) back to its control for controlOf and the input bridge. Texts of labels and text
 * widgets are copied only while they can be seen; otherwise textStale marks them, and
 * refreshStaleTexts catches up when bounds, visibility, redraw or the status bar change. Colours
 * are resolved against the application palette, and PaletteWatch reapplies them when that palette
 * changes.
 */
#include "ui/platform/qt/widget_mirror.h"

#include "ui/platform/color.h"
#include "ui/platform/focus.h"
#include "ui/platform/qt/desktop_palette.h"
#include "ui/platform/qt/text_positions.h"
#include "ui/platform/qt/fonts.h"
#include "ui/platform/qt/input_bridge.h"
#include "ui/platform/qt/mirror_record.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace mirror_detail;

namespace {
// The model's radio buttons are checked and unchecked by the model alone; a click only reports
// itself, and Qt's own toggling and exclusivity stay out of the way.
class ModelRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // With an empty nextCheckState a click leaves the check mark as it is; only setChecked from
    // the model's checked property changes it.
    void nextCheckState() override {}
};

// Whether a text would be seen if it were copied into its widget now.
bool canBeSeen(const Control& c)
{
    // A control whose text store has redraw turned off counts as unseen, so its text waits until
    // Property::redraw triggers refreshStaleTexts.
    const TextStore* store = c.textStore();
    return c.isShowing() && (!store || store->redrawing());
}

// Calls back when the application's palette changes: the desktop's theme changed (a switch to a
// dark look) or a program set a palette of its own.
class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(std::function<void()> changed) : changed_(std::move(changed))
    {
        // The filter sits on the application object, which receives the palette-change event.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance())
            changed_();
        // Returning false lets every event go on to its normal handling.
        return false;
    }

private:
    std::function<void()> changed_;
};
} // namespace

WidgetMirror::WidgetMirror()
    : input_(std::make_unique<InputBridge>(*this)),
      paletteWatch_(std::make_unique<PaletteWatch>([this] { desktopPaletteChanged(); }))
{
}

WidgetMirror::~WidgetMirror()
{
    // Only widgets without a parent are deleted here; Qt deletes child widgets with their parent,
    // and owned forms have their owner's window as parent.
    for (auto& [control, mirror] : mirrors_)
        if (mirror->widget && !mirror->widget->parentWidget())
            delete mirror->widget.data();
    mirrors_.clear();
}

QWidget* WidgetMirror::widgetOf(const Control& control) const
{
    const auto found = mirrors_.find(&control);
    return found == mirrors_.end() ? nullptr : found->second->widget.data();
}

QWidget* WidgetMirror::containerOf(const Control& control) const
{
    const auto found = mirrors_.find(&control);
    if (found == mirrors_.end())
        return nullptr;
    const Mirror& mirror = *found->second;
    // A form's children live in its client area; a group box or any other control holds them in
    // its own widget.
    return mirror.client ? mirror.client.data() : mirror.widget.data();
}

Control* WidgetMirror::controlOf(const QObject* object) const
{
    // Objects that were never adopted, or whose control is destroyed, map to null.
    return owners_.value(object, nullptr);
}

void WidgetMirror::acceptFileDrops(Control& form, FileDropTarget target)
{
    const auto found = mirrors_.find(&form);
    // The call is ignored for controls without a record or a widget, and for anything that is not
    // a form.
    if (found == mirrors_.end() || !found->second->widget || form.kind() != ControlKind::form)
        return;
    Mirror& m = *found->second;
    m.fileDrop = std::move(target);
    // Qt offers a drag to the widget under the pointer and then to its parents up to the window,
    // until one takes drops: the window's own widget takes them for every part of the form.
    m.widget->setAcceptDrops(true);
}

const FileDropTarget* WidgetMirror::fileDropTarget(const Control& control) const
{
    const auto found = mirrors_.find(&control);
    if (found == mirrors_.end() || !found->second->fileDrop)
        return nullptr;
    // The record sits behind a unique_ptr, so this pointer stays valid while the control's record
    // exists and its fileDrop is not assigned again.
    return &*found->second->fileDrop;
}

// --- creation and destruction ------------------------------------------------------------------

QWidget* WidgetMirror::makeWidget(Control& c, QWidget* parent)
{
    switch (c.kind()) {
    case ControlKind::form: {
        // An owned form stays a window of its own, above its owner.
        auto* form = new QWidget(parent, Qt::Window);
        // Closing the window must not delete it; the widget goes only through destroyed() when the
        // model destroys the form.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        return form;
    }
    case ControlKind::label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::edit: {
        auto* edit = new QLineEdit(parent);
        // The password mode is read once, at creation; later style changes only update read-only.
        edit->setEchoMode(c.textStore()->options() & editPassword ? QLineEdit::Password : QLineEdit::Normal);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setDragEnabled(false);
        edit->setAcceptDrops(false);
        // Click focus keeps Qt's own Tab chain out of the way; keyboard focus moves come from the
        // model through applyFocus.
        edit->setFocusPolicy(Qt::ClickFocus);
        return edit;
    }
    case ControlKind::memo:
    case ControlKind::richEdit: {
        auto* text = new QPlainTextEdit(parent);
        const std::uint32_t bits = c.windowStyle();
        // Either horizontal-scroll bit turns wrapping off; with neither, lines wrap at the
        // widget's width.
        const bool scrollsSideways = bits & (style::horizontalScroll | style::editAutoHorizontalScroll);
        text->setLineWrapMode(scrollsSideways ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        text->setHorizontalScrollBarPolicy(bits & style::horizontalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(bits & style::verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setUndoRedoEnabled(false);
        text->setContextMenuPolicy(Qt::NoContextMenu);
        text->setAcceptDrops(false);
        text->viewport()->setAcceptDrops(false);
        text->setFocusPolicy(Qt::ClickFocus);
        return text;
    }
    case ControlKind::button: {
        auto* button = new QPushButton(parent);
        // Qt's automatic default button is off; the default button follows the model through
        // applyDefaultButton.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::ClickFocus);
        return button;
    }
    case ControlKind::groupBox:
        return new QGroupBox(parent);
    case ControlKind::radioButton: {
        auto* radio = new ModelRadioButton(parent);
        // Without auto-exclusivity, checking one radio does not uncheck its siblings; the model
        // decides that.
        radio->setAutoExclusive(false);
        radio->setFocusPolicy(Qt::ClickFocus);
        return radio;
    }
    case ControlKind::progressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setOrientation(c.windowStyle() & style::progressVertical ? Qt::Vertical : Qt::Horizontal);
        return bar;
    }
    case ControlKind::tooltip:
        // A tooltip has no widget of its own; applyTooltip sets its text on the tool's widget.
        return nullptr;
    }
    return nullptr;
}

void WidgetMirror::adopt(Control& c, QObject* part)
{
    owners_.insert(part, &c);
}

void WidgetMirror::created(Control& c)
{
    auto mirror = std::make_unique<Mirror>();
    Mirror& m = *mirror;
    // The record is stored first, so tooltips, which return early, still have one for changed()
    // and destroyed().
    mirrors_[&c] = std::move(mirror);
    if (c.kind() == ControlKind::tooltip) {
        applyTooltip(c, m);
        return;
    }
    // For a child of a form this is the form's client area, so it sits inside the window's
    // content.
    QWidget* parent = c.parent() ? containerOf(*c.parent()) : nullptr;
    m.widget = makeWidget(c, parent);
    adopt(c, m.widget);
    if (c.kind() == ControlKind::form) {
        m.client = new QWidget(m.widget);
        m.client->setAutoFillBackground(true);
        adopt(c, m.client);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(m.widget)) {
        // The text area's mouse and key events arrive at the viewport, so controlOf must map the
        // viewport back as well.
        adopt(c, text->viewport());
    }
    if (c.parent() && !parent) {
        // A control whose parent has no widget cannot stand anywhere; it keeps working unseen.
        m.widget->hide();
    }
    input_->attach(c, *m.widget);
    if (m.client)
        input_->attach(c, *m.client);
    // All properties are applied after the input bridge is attached, with a fresh record where
    // textStale is false.
    applyAll(c, m);
}

void WidgetMirror::destroyed(Control& c)
{
    const auto found = mirrors_.find(&c);
    if (found == mirrors_.end())
        return;
    // The record leaves mirrors_ before any teardown, so lookups made during teardown no longer
    // find the control.
    std::unique_ptr<Mirror> mirror = std::move(found->second);
    mirrors_.erase(found);
    if (mirror->toolWidget)
        mirror->toolWidget->setToolTip({});
    // Removes every part adopted for this control: widget, client area and viewport.
    for (auto it = owners_.begin(); it != owners_.end();)
        it = it.value() == &c ? owners_.erase(it) : std::next(it);
    if (!mirror->widget)
        return;
    // The widget may be the one whose event is being handled right now (the close box of a form,
    // a button whose click closed the window), so it goes once control is back in the event loop.
    input_->detach(*mirror->widget);
    // Hiding at once makes the widget vanish now, even though its deletion waits for the event
    // loop.
    mirror->widget->hide();
    mirror->widget->deleteLater();
}

// --- properties ---------------------------------------------------------------------------------

void WidgetMirror::changed(Control& c, Property property)
{
    const auto found = mirrors_.find(&c);
    if (found == mirrors_.end())
        return;
    Mirror& m = *found->second;
    if (c.kind() == ControlKind::tooltip) {
        applyTooltip(c, m);
        return;
    }
    if (!m.widget)
        return;
    switch (property) {
    case Property::bounds:
        place(c, m);
        // Copies any texts of this control and its descendants that were put off while they were
        // unseen.
        refreshStaleTexts(c);
        break;
    case Property::text:
        applyText(c, m);
        break;
    case Property::color:
    case Property::font:
    case Property::transparency:
        applyLook(c, m);
        break;
    case Property::enabled:
        m.widget->setEnabled(c.enabled());
        break;
    case Property::visible:
        applyVisible(c, m);
        break;
    case Property::style:
        // For a form the style changes the frame and layout; for a single-line edit it can change
        // read-only.
        if (c.kind() == ControlKind::form)
            layoutForm(c, m);
        else if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
            edit->setReadOnly(c.textStore()->readOnly());
        break;
    case Property::checked:
        // Push buttons are not checkable, so only radio buttons follow the checked property.
        if (auto* radio = qobject_cast<QAbstractButton*>(m.widget); radio && radio->isCheckable())
            radio->setChecked(c.checked());
        break;
    case Property::selection:
        syncSelection(c, m);
        break;
    case Property::alignment:
        applyAlignment(c, m);
        break;
    case Property::redraw:
        m.widget->setUpdatesEnabled(c.textStore() && c.textStore()->redrawing());
        refreshStaleTexts(c);
        break;
    case Property::statusBar:
        syncStatusBar(c, m);
        layoutForm(c, m);
        refreshStaleTexts(c);
        break;
    case Property::progress:
        syncProgress(c, m);
        break;
    case Property::icon:
        applyIcon(c, m);
        break;
    case Property::windowState:
        applyWindowState(c, m);
        break;
    case Property::opacity:
        // Model opacity runs from 0 to 255; for example, 128 gives about 0.502.
        m.widget->setWindowOpacity(c.formParts()->opacity() / 255.0);
        break;
    case Property::focus:
        applyFocus(c, m);
        break;
    case Property::defaultButton:
        applyDefaultButton(c);
        break;
    case Property::tabOrder:
    case Property::cursor:
    case Property::align:
    case Property::charFormat:
    case Property::urlDetection:
    case Property::tooltip:
    case Property::capture:
        // Kept in the model; nothing of them shows in this toolkit's widgets.
        break;
    }
}

void WidgetMirror::applyAll(Control& c, Mirror& m)
{
    applyLook(c, m);
    applyAlignment(c, m);
    if (c.kind() == ControlKind::radioButton)
        static_cast<QAbstractButton*>(m.widget.data())->setChecked(c.checked());
    if (c.kind() == ControlKind::progressBar)
        syncProgress(c, m);
    if (c.kind() == ControlKind::form) {
        applyIcon(c, m);
        syncStatusBar(c, m);
        m.widget->setWindowOpacity(c.formParts()->opacity() / 255.0);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
        edit->setReadOnly(c.textStore()->readOnly());
    if (auto* text = qobject_cast<QPlainTextEdit*>(m.widget))
        text->setReadOnly(c.textStore()->readOnly());
    // Text goes in after read-only and before geometry; showing comes last, so a widget appears
    // with all of its state in place.
    applyText(c, m);
    place(c, m);
    m.widget->setEnabled(c.enabled());
    applyVisible(c, m);
}

void WidgetMirror::place(Control& c, Mirror& m)
{
    if (c.kind() == ControlKind::form) {
        layoutForm(c, m);
        return;
    }
    const Rect b = c.bounds();
    m.widget->setGeometry(b.left, b.top, b.width, b.height);
}

void WidgetMirror::applyVisible(Control& c, Mirror& m)
{
    // A control whose parent has no widget stays hidden, as created() left it.
    if (c.parent() && !containerOf(*c.parent()))
        return;
    // Stale texts are copied before the widget shows, so it never appears with old text.
    if (c.visible())
        refreshStaleTexts(c);
    m.widget->setVisible(c.visible());
}

void WidgetMirror::applyText(Control& c, Mirror& m)
{
    switch (c.kind()) {
    case ControlKind::form:
        m.widget->setWindowTitle(qtText(c.getText()));
        break;
    case ControlKind::button:
    case ControlKind::radioButton:
        static_cast<QAbstractButton*>(m.widget.data())->setText(qtText(c.getText()));
        break;
    case ControlKind::groupBox:
        static_cast<QGroupBox*>(m.widget.data())->setTitle(qtText(c.getText()));
        break;
    case ControlKind::label:
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
        // Marked stale first: syncText clears the mark, and an unseen control keeps it until
        // refreshStaleTexts runs.
        m.textStale = true;
        if (canBeSeen(c))
            syncText(c, m);
        break;
    case ControlKind::progressBar:
    case ControlKind::tooltip:
        break;
    }
}

void WidgetMirror::syncText(Control& c, Mirror& m)
{
    // The blocker keeps the widget's change signals quiet while the model's own text and selection
    // go in.
    const QSignalBlocker quiet(m.widget);
    // Labels and single-line edits keep CR as it is; only the plain text widget converts line
    // breaks.
    if (auto* label = qobject_cast<QLabel*>(m.widget))
        label->setText(qtText(c.getText()));
    else if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
        edit->setText(displayText(c.getText().view(), false));
    else if (auto* text = qobject_cast<QPlainTextEdit*>(m.widget))
        text->setPlainText(displayText(c.getText().view(), true));
    m.textStale = false;
    syncSelection(c, m);
}

void WidgetMirror::syncSelection(Control& c, Mirror& m)
{
    const TextStore* store = c.textStore();
    // While the text is stale, the widget's text does not match the model's bytes; syncText calls
    // this again after copying.
    if (m.textStale || !store)
        return;
    const std::string_view text = c.getText().view();
    // Every text kind except the single-line edit converts line breaks, so only there does a CR
    // count as a character of its own.
    const bool multiLine = c.kind() != ControlKind::edit;
    const int start = displayPosition(text, store->selectionStart(), multiLine);
    // For example, "a\r\nbé" (6 bytes) with start 3 and length 3 gives widget positions 2 and 4.
    const int end = displayPosition(text, store->selectionStart() + store->selectionLength(), multiLine);
    const QSignalBlocker quiet(m.widget);
    if (auto* edit = qobject_cast<QLineEdit*>(m.widget)) {
        if (end > start)
            edit->setSelection(start, end - start);
        else
            edit->setCursorPosition(start);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m.widget)) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(start);
        // The anchor stays at start and the cursor moves to end, so the selection covers start to
        // end.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void WidgetMirror::refreshStaleTexts(Control& c)
{
    const auto found = mirrors_.find(&c);
    if (found != mirrors_.end() && found->second->textStale && found->second->widget && canBeSeen(c))
        syncText(c, *found->second);
    // Walks the whole subtree, because a parent's change in bounds, visibility or redraw can make
    // its descendants seen.
    for (Control* child : c.children())
        refreshStaleTexts(*child);
}

void WidgetMirror::applyLook(const Control& c, Mirror& m)
{
    const FontSpec& description = c.font();
    m.widget->setFont(qtFont(description));
    // A form colours its client area; every other control colours its own widget.
    QWidget& surface = m.client ? *m.client : *m.widget;
    const QPalette& desktop = QApplication::palette();
    QPalette palette = surface.palette();
    // Labels, group boxes, radio buttons and forms use the Window role and follow transparency;
    // text widgets and progress bars use Base; buttons use Button.
    QPalette::ColorRole backgroundRole = QPalette::Window;
    switch (c.kind()) {
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
    case ControlKind::progressBar:
        backgroundRole = QPalette::Base;
        break;
    case ControlKind::button:
        backgroundRole = QPalette::Button;
        break;
    default:
        surface.setAutoFillBackground(!c.transparent());
        break;
    }
    palette.setColor(backgroundRole, desktopColor(c.color(), desktop));
    // Only the active and inactive text colours follow the model: disabled controls keep the
    // style's grey text, so that they look disabled.
    constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> textOnBackground[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base}, {QPalette::ButtonText, QPalette::Button}};
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [textRole, underRole] : textOnBackground) {
            // Only the background this control sets counts as the model's, and only when its
            // colour is not a system colour; the other roles keep the desktop's background.
            const bool modelChose = underRole == backgroundRole && !isSystemColor(c.color());
            const Backdrop backdrop{palette.color(group, underRole),
                                    modelChose ? Backdrop::Source::model : Backdrop::Source::desktop};
            palette.setColor(group, textRole, desktopTextColor(description.color, backdrop, desktop, group, textRole));
        }
    }
    surface.setPalette(palette);
    // The form's window gets the same palette as its client area.
    if (m.client)
        m.widget->setPalette(palette);
}

void WidgetMirror::applyAlignment(Control& c, Mirror& m)
{
    const int alignment = c.textAlignment();
    // An alignment of 1 means right, 2 means centred, and any other value means left.
    const Qt::Alignment horizontal = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(m.widget))
        label->setAlignment(horizontal | Qt::AlignTop);
    else if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
        edit->setAlignment(horizontal | Qt::AlignVCenter);
}

void WidgetMirror::applyFocus(Control& c, Mirror& m)
{
    if (focusedControl() == &c) {
        // Qt marks a window for focus frames only while it handles Tab or an arrow key itself;
        // the model moves the focus on other keys as well.
        if (focusReason_ == Qt::TabFocusReason || focusReason_ == Qt::BacktabFocusReason)
            m.widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        m.widget->setFocus(focusReason_);
        return;
    }
    // Losing the model's focus clears Qt's focus only when this widget holds it within its window.
    if (m.widget->window()->focusWidget() == m.widget)
        m.widget->clearFocus();
}

void WidgetMirror::applyTooltip(Control& tooltip, Mirror& m)
{
    Control* toolControl = tooltip.tooltip()->tool();
    QWidget* tool = toolControl ? widgetOf(*toolControl) : nullptr;
    // When the tooltip moves to another tool, or to none, the previous tool loses its tip text.
    if (m.toolWidget && m.toolWidget != tool)
        m.toolWidget->setToolTip({});
    m.toolWidget = tool;
    if (tool)
        tool->setToolTip(qtText(tooltip.getText()));
}

// --- progress bar ---------------------------------------------------------------------------------

void WidgetMirror::syncProgress(Control& c, Mirror& m)
{
    auto* bar = static_cast<QProgressBar*>(m.widget.data());
    const ProgressPart& state = *c.progress();
    // A maximum below the minimum collapses the range: min 10 and max 5 give 10..10.
    bar->setRange(state.min(), std::max(state.min(), state.max()));
    // The model keeps any position; the bar shows it within its range, as the platform's does.
    // QProgressBar paints at once whenever the bar grows visibly, which keeps it moving while the
    // conversion holds the event loop.
    bar->setValue(std::clamp(state.position(), bar->minimum(), bar->maximum()));
    // The palette is rewritten only when the colour differs from the one last applied.
    if (state.barColor() != m.barColor) {
        m.barColor = state.barColor();
        applyBarColor(*bar, m);
    }
}

void WidgetMirror::applyBarColor(QProgressBar& bar, Mirror& m)
{
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Highlight, desktopColor(m.barColor, QApplication::palette()));
    bar.setPalette(palette);
}

// --- the desktop's palette ----------------------------------------------------------------------

void WidgetMirror::desktopPaletteChanged()
{
    // The roles that the model's colours set were taken from the old palette; the others follow
    // the new one by themselves.
    for (auto& [control, mirror] : mirrors_) {
        // Tooltips have no widget of their own; records without a widget are skipped.
        if (!mirror->widget || control->kind() == ControlKind::tooltip)
            continue;
        applyLook(*control, *mirror);
        // The bar colour is resolved again because desktopColor reads the palette that has just
        // changed.
        if (auto* bar = qobject_cast<QProgressBar*>(mirror->widget))
            applyBarColor(*bar, *mirror);
    }
}
