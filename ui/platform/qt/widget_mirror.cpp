#include "ui/platform/qt/widget_mirror.h"

#include "ui/platform/application.h"
#include "ui/platform/color.h"
#include "ui/platform/focus.h"
#include "ui/platform/qt/fonts.h"
#include "ui/platform/qt/input_bridge.h"
#include "ui/platform/qt/text_positions.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace {
constexpr std::uint32_t systemMenuBit = 0x00080000;
constexpr std::uint32_t minimizeBoxBit = 0x00020000;
constexpr std::uint32_t maximizeBoxBit = 0x00010000;
constexpr std::uint32_t toolWindowBit = 0x00000080;
constexpr std::uint32_t horizontalScrollBit = 0x00100000;
constexpr std::uint32_t verticalScrollBit = 0x00200000;
constexpr std::uint32_t autoHorizontalScrollBit = 0x00000080;
constexpr std::uint32_t verticalProgressBit = 0x04;

// The model's radio buttons are checked and unchecked by the model alone; a click only reports
// itself, and Qt's own toggling and exclusivity stay out of the way.
class ModelRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

QColor qtColor(std::uint32_t color)
{
    const std::uint32_t rgb = toPlatformColor(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

bool isTextStore(const Control& c)
{
    return c.kind() == ControlKind::edit || c.kind() == ControlKind::memo || c.kind() == ControlKind::richEdit;
}

bool resizable(const Control& form)
{
    return (form.windowStyle() & style::thickFrame) != 0;
}

// Whether a text would be seen if it were copied into its widget now.
bool canBeSeen(const Control& c)
{
    return c.isShowing() && c.redrawing();
}

QString qtText(const Str& text)
{
    return displayText(text.view(), false);
}

// Status texts put one tab in front to centre and two to right-align.
Qt::Alignment statusAlignment(std::string_view& text)
{
    int tabs = 0;
    while (tabs < 2 && !text.empty() && text.front() == '\t') {
        text.remove_prefix(1);
        ++tabs;
    }
    const Qt::Alignment horizontal = tabs == 0 ? Qt::AlignLeft : tabs == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    return horizontal | Qt::AlignVCenter;
}

void paintNow(QWidget& widget)
{
    if (widget.isVisible())
        widget.repaint();
}
} // namespace

struct WidgetMirror::Mirror {
    QPointer<QWidget> widget;
    /// Forms: the client area, the parent of the children's widgets.
    QPointer<QWidget> client;
    /// Forms: the status bar with one label per part.
    QPointer<QStatusBar> statusBar;
    std::vector<QPointer<QLabel>> statusLabels;
    std::vector<int> statusWidths;
    /// Labels and text stores: the widget does not show the model's text yet.
    bool textStale = false;
    /// Tooltips: the widget that shows the tip.
    QPointer<QWidget> toolWidget;
    std::uint32_t barColor = 0;
};

WidgetMirror::WidgetMirror() : input_(std::make_unique<InputBridge>(*this)) {}

WidgetMirror::~WidgetMirror()
{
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
    return mirror.client ? mirror.client.data() : mirror.widget.data();
}

Control* WidgetMirror::controlOf(const QObject* object) const
{
    return owners_.value(object, nullptr);
}

// --- creation and destruction ------------------------------------------------------------------

QWidget* WidgetMirror::makeWidget(Control& c, QWidget* parent)
{
    switch (c.kind()) {
    case ControlKind::form: {
        // An owned form stays a window of its own, above its owner.
        auto* form = new QWidget(parent, Qt::Window);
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
        edit->setEchoMode(c.editOptions() & editPassword ? QLineEdit::Password : QLineEdit::Normal);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setDragEnabled(false);
        edit->setAcceptDrops(false);
        edit->setFocusPolicy(Qt::ClickFocus);
        return edit;
    }
    case ControlKind::memo:
    case ControlKind::richEdit: {
        auto* text = new QPlainTextEdit(parent);
        const std::uint32_t bits = c.windowStyle();
        text->setLineWrapMode(bits & (horizontalScrollBit | autoHorizontalScrollBit) ? QPlainTextEdit::NoWrap
                                                                                   : QPlainTextEdit::WidgetWidth);
        text->setHorizontalScrollBarPolicy(bits & horizontalScrollBit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setVerticalScrollBarPolicy(bits & verticalScrollBit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->setUndoRedoEnabled(false);
        text->setContextMenuPolicy(Qt::NoContextMenu);
        text->setAcceptDrops(false);
        text->viewport()->setAcceptDrops(false);
        text->setFocusPolicy(Qt::ClickFocus);
        return text;
    }
    case ControlKind::button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::ClickFocus);
        return button;
    }
    case ControlKind::groupBox:
        return new QGroupBox(parent);
    case ControlKind::radioButton: {
        auto* radio = new ModelRadioButton(parent);
        radio->setAutoExclusive(false);
        radio->setFocusPolicy(Qt::ClickFocus);
        return radio;
    }
    case ControlKind::progressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setOrientation(c.windowStyle() & verticalProgressBit ? Qt::Vertical : Qt::Horizontal);
        return bar;
    }
    case ControlKind::tooltip:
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
    mirrors_[&c] = std::move(mirror);
    if (c.kind() == ControlKind::tooltip) {
        applyTooltip(c, m);
        return;
    }
    QWidget* parent = c.parent() ? containerOf(*c.parent()) : nullptr;
    m.widget = makeWidget(c, parent);
    adopt(c, m.widget);
    if (c.kind() == ControlKind::form) {
        m.client = new QWidget(m.widget);
        m.client->setAutoFillBackground(true);
        adopt(c, m.client);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(m.widget)) {
        adopt(c, text->viewport());
    }
    if (c.parent() && !parent) {
        // A control whose parent has no widget cannot stand anywhere; it keeps working unseen.
        m.widget->hide();
    }
    input_->attach(c, *m.widget);
    if (m.client)
        input_->attach(c, *m.client);
    applyAll(c, m);
}

void WidgetMirror::destroyed(Control& c)
{
    const auto found = mirrors_.find(&c);
    if (found == mirrors_.end())
        return;
    std::unique_ptr<Mirror> mirror = std::move(found->second);
    mirrors_.erase(found);
    if (mirror->toolWidget)
        mirror->toolWidget->setToolTip({});
    for (auto it = owners_.begin(); it != owners_.end();)
        it = it.value() == &c ? owners_.erase(it) : std::next(it);
    if (!mirror->widget)
        return;
    // The widget may be the one whose event is being handled right now (the close box of a form,
    // a button whose click closed the window), so it goes once control is back in the event loop.
    input_->detach(*mirror->widget);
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
        if (c.kind() == ControlKind::form)
            layoutForm(c, m);
        else if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
            edit->setReadOnly(c.readOnly());
        break;
    case Property::checked:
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
        m.widget->setUpdatesEnabled(c.redrawing());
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
        m.widget->setWindowOpacity(c.opacity() / 255.0);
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
        m.widget->setWindowOpacity(c.opacity() / 255.0);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
        edit->setReadOnly(c.readOnly());
    if (auto* text = qobject_cast<QPlainTextEdit*>(m.widget))
        text->setReadOnly(c.readOnly());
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

void WidgetMirror::layoutForm(Control& form, Mirror& m)
{
    applyWindowFlags(form, m);
    const Size client = form.clientSize();
    const StatusBarState& bar = form.statusBar();
    const int barHeight = bar.exists && bar.visible ? statusBarHeight : 0;
    m.client->setGeometry(0, 0, client.width, client.height);
    if (m.statusBar && barHeight)
        m.statusBar->setGeometry(0, client.height, client.width, barHeight);
    const QSize size(client.width, client.height + barHeight);
    if (resizable(form)) {
        m.widget->setMinimumSize(0, 0);
        m.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m.widget->resize(size);
    } else {
        m.widget->setFixedSize(size);
    }
    m.widget->move(form.getLeft(), form.getTop());
}

void WidgetMirror::applyWindowFlags(Control& form, Mirror& m)
{
    const std::uint32_t bits = form.windowStyle();
    Qt::WindowFlags flags = (form.exStyle() & toolWindowBit ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
    if ((bits & style::caption) == style::caption)
        flags |= Qt::WindowTitleHint;
    else if (!(bits & (style::border | style::dialogFrame | style::thickFrame)))
        flags |= Qt::FramelessWindowHint;
    if (bits & systemMenuBit)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (bits & minimizeBoxBit)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((bits & maximizeBoxBit) && resizable(form))
        flags |= Qt::WindowMaximizeButtonHint;
    if (m.widget->windowFlags() == flags)
        return;
    // Changing the flags of a shown window hides it.
    const bool shown = m.widget->isVisible();
    m.widget->setWindowFlags(flags);
    if (shown)
        m.widget->show();
}

void WidgetMirror::applyVisible(Control& c, Mirror& m)
{
    if (c.parent() && !containerOf(*c.parent()))
        return;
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
    const QSignalBlocker quiet(m.widget);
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
    if (m.textStale || !isTextStore(c))
        return;
    const std::string_view text = c.getText().view();
    const bool multiLine = c.kind() != ControlKind::edit;
    const int start = displayPosition(text, c.selectionStart(), multiLine);
    const int end = displayPosition(text, c.selectionStart() + c.selectionLength(), multiLine);
    const QSignalBlocker quiet(m.widget);
    if (auto* edit = qobject_cast<QLineEdit*>(m.widget)) {
        if (end > start)
            edit->setSelection(start, end - start);
        else
            edit->setCursorPosition(start);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m.widget)) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
}

void WidgetMirror::refreshStaleTexts(Control& c)
{
    const auto found = mirrors_.find(&c);
    if (found != mirrors_.end() && found->second->textStale && found->second->widget && canBeSeen(c))
        syncText(c, *found->second);
    for (Control* child : c.children())
        refreshStaleTexts(*child);
}

void WidgetMirror::applyLook(Control& c, Mirror& m)
{
    const FontSpec& spec = c.font();
    m.widget->setFont(qtFont(spec));
    QWidget& surface = m.client ? *m.client : *m.widget;
    QPalette palette = surface.palette();
    const QColor background = qtColor(c.color());
    switch (c.kind()) {
    case ControlKind::edit:
    case ControlKind::memo:
    case ControlKind::richEdit:
        palette.setColor(QPalette::Base, background);
        break;
    case ControlKind::button:
        palette.setColor(QPalette::Button, background);
        break;
    case ControlKind::progressBar:
        palette.setColor(QPalette::Base, background);
        break;
    default:
        palette.setColor(QPalette::Window, background);
        surface.setAutoFillBackground(!c.transparent());
        break;
    }
    // Only the active and inactive text colours follow the model: disabled controls keep the
    // style's grey text, so that they look disabled.
    const QColor text = qtColor(spec.color);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
    surface.setPalette(palette);
    if (m.client)
        m.widget->setPalette(palette);
}

void WidgetMirror::applyAlignment(Control& c, Mirror& m)
{
    const int alignment = c.textAlignment();
    const Qt::Alignment horizontal = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (auto* label = qobject_cast<QLabel*>(m.widget))
        label->setAlignment(horizontal | Qt::AlignTop);
    else if (auto* edit = qobject_cast<QLineEdit*>(m.widget))
        edit->setAlignment(horizontal | Qt::AlignVCenter);
}

void WidgetMirror::applyIcon(Control& form, Mirror& m)
{
    QIcon icon;
    if (const IconHandle& handle = form.icon()) {
        QPixmap image;
        image.loadFromData(reinterpret_cast<const uchar*>(handle->image.data()), static_cast<uint>(handle->image.size()));
        icon = QIcon(image);
    }
    m.widget->setWindowIcon(icon);
    if (Application* app = application(); app && app->mainForm() == &form)
        QApplication::setWindowIcon(icon);
}

void WidgetMirror::applyWindowState(Control& form, Mirror& m)
{
    switch (form.windowState()) {
    case 1:
        m.widget->setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        m.widget->setWindowState(Qt::WindowMaximized);
        break;
    default:
        m.widget->setWindowState(Qt::WindowNoState);
        break;
    }
}

void WidgetMirror::applyFocus(Control& c, Mirror& m)
{
    if (focusedControl() == &c) {
        m.widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m.widget->window()->focusWidget() == m.widget)
        m.widget->clearFocus();
}

void WidgetMirror::applyDefaultButton(Control& form)
{
    for (const auto& [control, mirror] : mirrors_) {
        auto* button = qobject_cast<QPushButton*>(mirror->widget);
        if (button && const_cast<Control*>(control)->form() == &form)
            button->setDefault(form.defaultButton() == control);
    }
}

void WidgetMirror::applyTooltip(Control& tooltip, Mirror& m)
{
    const TooltipState& state = tooltip.tooltip();
    QWidget* tool = state.tool ? widgetOf(*state.tool) : nullptr;
    if (m.toolWidget && m.toolWidget != tool)
        m.toolWidget->setToolTip({});
    m.toolWidget = tool;
    if (tool)
        tool->setToolTip(qtText(tooltip.getText()));
}

// --- status bar and progress bar ---------------------------------------------------------------

void WidgetMirror::syncStatusBar(Control& form, Mirror& m)
{
    const StatusBarState& state = form.statusBar();
    if (!state.exists || !state.visible) {
        if (m.statusBar)
            m.statusBar->hide();
        return;
    }
    if (!m.statusBar) {
        m.statusBar = new QStatusBar(m.widget);
        m.statusBar->setFixedHeight(statusBarHeight);
        adopt(form, m.statusBar);
    }
    m.statusBar->setSizeGripEnabled(state.sizeGrip);

    // Each part is as wide as the distance to the previous part's right edge; -1 fills the rest.
    std::vector<std::string_view> texts;
    std::vector<int> widths;
    if (state.simple || state.parts.empty()) {
        texts.push_back(state.simpleText);
        widths.push_back(-1);
    } else {
        int left = 0;
        for (const StatusPart& part : state.parts) {
            texts.push_back(part.text);
            widths.push_back(part.right < 0 ? -1 : std::max(0, part.right - left));
            left = std::max(left, part.right);
        }
    }
    if (widths != m.statusWidths) {
        for (QPointer<QLabel>& label : m.statusLabels)
            delete label.data();
        m.statusLabels.clear();
        for (const int width : widths) {
            auto* label = new QLabel(m.statusBar);
            label->setTextFormat(Qt::PlainText);
            label->setContentsMargins(3, 0, 3, 0);
            if (width >= 0)
                label->setFixedWidth(width);
            m.statusBar->addWidget(label, width < 0 ? 1 : 0);
            m.statusLabels.emplace_back(label);
        }
        m.statusWidths = widths;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string_view text = texts[i];
        const Qt::Alignment alignment = statusAlignment(text);
        m.statusLabels[i]->setAlignment(alignment);
        m.statusLabels[i]->setText(displayText(text, false));
    }
    m.statusBar->show();
    // The bar lays its parts out when the event loop next runs, which long work may delay.
    if (QLayout* layout = m.statusBar->layout())
        layout->activate();
    // Status texts change while long work keeps the event loop waiting ("Ждите......."): show
    // them now.
    paintNow(*m.statusBar);
}

void WidgetMirror::syncProgress(Control& c, Mirror& m)
{
    auto* bar = static_cast<QProgressBar*>(m.widget.data());
    const ProgressState& state = c.progress();
    bar->setRange(state.min, std::max(state.min, state.max));
    // The model keeps any position; the bar shows it within its range, as the platform's does.
    // QProgressBar paints at once whenever the bar grows visibly, which keeps it moving while the
    // conversion holds the event loop.
    bar->setValue(std::clamp(state.position, bar->minimum(), bar->maximum()));
    if (state.barColor != m.barColor) {
        m.barColor = state.barColor;
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Highlight, qtColor(state.barColor));
        bar->setPalette(palette);
    }
}
