// The parts of WidgetMirror that only forms have: the window's frame, size and place, its icon and
// state, and the status bar.

#include "ui/platform/qt/widget_mirror.h"

#include "ui/platform/application.h"
#include "ui/platform/qt/mirror_record.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>

#include <string_view>

using namespace mirror_detail;

namespace {
// Status texts put one tab in front to centre and two to right-align.
Qt::Alignment statusAlignment(std::string_view& text)
{
    // Takes the text by reference so the caller draws it without the tabs; at most two are taken,
    // so "\t\t\tReady" right-aligns "\tReady".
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
    // repaint paints at once, unlike update, and is skipped for a hidden bar.
    if (widget.isVisible())
        widget.repaint();
}
} // namespace

void WidgetMirror::layoutForm(Control& form, Mirror& m)
{
    // Flags go first: setting them may hide and reshow the window, which the geometry below must
    // follow.
    applyWindowFlags(form, m);
    const Size client = form.clientSize();
    // A hidden bar adds no height, so the window is just the client area.
    const int barHeight = form.formParts()->statusBar().shown() ? statusBarHeight : 0;
    m.client->setGeometry(0, 0, client.width, client.height);
    if (m.statusBar && barHeight) {
        // The bar sits under the client area; a 400×300 client with the bar shown gives a window
        // of 400 by 300 plus statusBarHeight.
        m.statusBar->setGeometry(0, client.height, client.width, barHeight);
        // A grip on a window that cannot be resized would promise what the window refuses.
        m.statusBar->setSizeGripEnabled(form.formParts()->statusBar().sizeGrip() && resizable(form));
    }
    const QSize size(client.width, client.height + barHeight);
    if (resizable(form)) {
        // Clears the fixed limits that an earlier non-resizable layout set, or resize would stay
        // pinned to them.
        m.widget->setMinimumSize(0, 0);
        m.widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m.widget->resize(size);
    } else {
        m.widget->setFixedSize(size);
    }
    const QPoint at(form.getLeft(), form.getTop());
    // Moves only when the model's place differs from the one last applied, so an unchanged layout
    // does not move the window again.
    if (m.placedAt != at) {
        m.widget->move(at);
        m.placedAt = at;
    }
}

void WidgetMirror::applyWindowFlags(Control& form, Mirror& m)
{
    const std::uint32_t bits = form.windowStyle();
    const bool toolWindow = form.exStyle() & extendedStyle::toolWindow;
    // CustomizeWindowHint turns off the platform's default decorations, so only the hints added
    // below appear.
    Qt::WindowFlags flags = (toolWindow ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
    // Every bit of style::caption must be set for a title bar; with neither a caption nor any
    // frame style the window is frameless.
    if ((bits & style::caption) == style::caption)
        flags |= Qt::WindowTitleHint;
    else if (!(bits & (style::border | style::dialogFrame | style::thickFrame)))
        flags |= Qt::FramelessWindowHint;
    if (bits & style::systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (bits & style::minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((bits & style::maximizeBox) && resizable(form))
        flags |= Qt::WindowMaximizeButtonHint;
    // Equal flags return at once, so repeated layouts do not hide and reshow the window.
    if (m.widget->windowFlags() == flags)
        return;
    // Changing the flags of a shown window hides it.
    const bool shown = m.widget->isVisible();
    m.widget->setWindowFlags(flags);
    if (shown)
        m.widget->show();
}

void WidgetMirror::applyIcon(Control& form, Mirror& m)
{
    QIcon icon;
    if (const IconHandle& handle = form.formParts()->icon()) {
        QPixmap image;
        image.loadFromData(reinterpret_cast<const uchar*>(handle->image.data()), static_cast<uint>(handle->image.size()));
        icon = QIcon(image);
    }
    // A form without an icon gets an empty QIcon, which replaces any icon it had before.
    m.widget->setWindowIcon(icon);
    // The main form's icon also becomes the application's default for windows that have none.
    if (Application* app = application(); app && app->mainForm() == &form)
        QApplication::setWindowIcon(icon);
}

void WidgetMirror::applyWindowState(Control& form, Mirror& m)
{
    // The model's state 1 is minimized and 2 is maximized; any other value restores the normal
    // state.
    switch (form.formParts()->windowState()) {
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

void WidgetMirror::applyDefaultButton(Control& form)
{
    // Every push button on this form is set, so the one that stops being the default is cleared as
    // the new one is marked.
    for (const auto& [control, mirror] : mirrors_) {
        auto* button = qobject_cast<QPushButton*>(mirror->widget);
        // The map's keys are const, but form() needs a non-const control.
        if (button && const_cast<Control*>(control)->form() == &form)
            button->setDefault(form.formParts()->defaultButton() == control);
    }
}

void WidgetMirror::syncStatusBar(Control& form, Mirror& m)
{
    const StatusBarPart& state = form.formParts()->statusBar();
    if (!state.shown()) {
        // The bar is hidden, not deleted, so showing it again reuses it and its labels.
        if (m.statusBar)
            m.statusBar->hide();
        return;
    }
    if (!m.statusBar) {
        // Created on first show only, at a fixed height that layoutForm also reserves.
        m.statusBar = new QStatusBar(m.widget);
        m.statusBar->setFixedHeight(statusBarHeight);
        adopt(form, m.statusBar);
    }

    // Each part is as wide as the distance to the previous part's right edge; -1 fills the rest.
    std::vector<std::string_view> texts;
    std::vector<int> widths;
    // Simple mode, or a bar without parts, shows simpleText in one label that fills the bar.
    if (state.simple() || state.parts().empty()) {
        texts.push_back(state.simpleText());
        widths.push_back(-1);
    } else {
        int left = 0;
        for (const StatusPart& part : state.parts()) {
            texts.push_back(part.text);
            // Right edges 100, 250 and -1 give widths 100, 150 and -1; taking the maximum for
            // `left` turns a right edge short of the previous one into a width of 0.
            widths.push_back(part.right < 0 ? -1 : std::max(0, part.right - left));
            left = std::max(left, part.right);
        }
    }
    // Labels are rebuilt only when the widths change; otherwise only their texts are set, and the
    // count of labels always equals the count of texts.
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
            // Stretch 1 lets the -1 part take what the fixed parts leave.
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
