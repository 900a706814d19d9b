#include "ui/platform/qt/qt_backend.h"

#include "ui/platform/application.h"
#include "ui/platform/platform_state.h"
#include "ui/platform/qt/fonts.h"
#include "ui/platform/qt/widget_mirror.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <array>
#include <utility>
#include <vector>

namespace {
constexpr std::size_t maxMeasuredTexts = 1024;

using StandardButton = QMessageBox::StandardButton;

// The buttons of each message box type, in the order the default-button bits count them.
std::vector<StandardButton> boxButtons(std::uint32_t type)
{
    switch (type & 0xF) {
    case 1:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case 2:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case 3:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case 4:
        return {QMessageBox::Yes, QMessageBox::No};
    case 5:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon boxIcon(std::uint32_t type)
{
    switch (type & 0xF0) {
    case 0x10:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case 0x30:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int answerOf(StandardButton button)
{
    static constexpr std::array<std::pair<StandardButton, int>, 7> answers{{
        {QMessageBox::Ok, answer::ok},
        {QMessageBox::Cancel, answer::cancel},
        {QMessageBox::Abort, answer::abort},
        {QMessageBox::Retry, answer::retry},
        {QMessageBox::Ignore, answer::ignore},
        {QMessageBox::Yes, answer::yes},
        {QMessageBox::No, answer::no},
    }};
    for (const auto& [standard, code] : answers)
        if (standard == button)
            return code;
    return answer::none;
}

QString qtString(const std::string& text)
{
    return QString::fromStdString(text);
}

// "caption (pattern)", with the patterns of one entry separated by blanks as Qt reads them.
QString filterEntry(const FilterPair& pair)
{
    QString patterns = qtString(pair.pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return qtString(pair.caption) + QStringLiteral(" (") + patterns + QLatin1Char(')');
}
} // namespace

QtBackend::QtBackend() : mirror_(std::make_unique<WidgetMirror>())
{
    // The model alone decides when the program ends: when its application form is destroyed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

QtBackend::~QtBackend()
{
    // Installed over a session's own backend (in a test): the session's own takes over again.
    if (PlatformState::exists() && PlatformState::current().installedBackend == this)
        installBackend(nullptr);
    mirror_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool QtBackend::runMessageLoop(Application& application)
{
    if (!application.terminated()) {
        loopRunning_ = true;
        QApplication::exec();
        loopRunning_ = false;
    }
    // The widgets of destroyed controls go now, while the toolkit still runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return application.terminated();
}

void QtBackend::applicationTerminated(Application&)
{
    // Outside the loop there is nothing to leave, and an exit request would make the next modal
    // dialog return at once.
    if (loopRunning_)
        QCoreApplication::exit(0);
}

QWidget* QtBackend::ownerWindow(const Control* owner) const
{
    QWidget* widget = owner ? mirror_->widgetOf(*owner) : nullptr;
    return widget ? widget->window() : nullptr;
}

int QtBackend::showMessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(ownerWindow(request.owner));
    box.setWindowTitle(qtString(request.caption));
    // File names in the texts may hold '<' and '>', which must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(qtString(request.text));
    box.setIcon(boxIcon(request.type));
    const std::vector<StandardButton> buttons = boxButtons(request.type);
    for (const StandardButton button : buttons)
        box.addButton(button);
    const std::size_t defaultIndex = (request.type >> 8) & 0xF;
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? answerOf(box.standardButton(clicked)) : answer::none;
}

OpenDialogAnswer QtBackend::showOpenDialog(const OpenDialogRequest& request)
{
    QFileDialog dialog(ownerWindow(request.owner), qtString(request.title), qtString(request.startFolder));
    // Qt's own dialog behaves the same on every desktop, and tests can reach its widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The caller decides what a name that does not exist means.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const FilterPair& pair : request.filters)
        filters << filterEntry(pair);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int shown = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog.selectNameFilter(filters[shown - 1]);
    }
    if (!request.initialName.empty())
        dialog.selectFile(qtString(request.initialName));
    const bool confirmed = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (!confirmed)
        return {false, {}, request.filterIndex};
    const int chosenFilter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return {true, dialog.selectedFiles().constFirst().toStdString(), chosenFilter > 0 ? chosenFilter : request.filterIndex};
}

Size QtBackend::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {1920, 1080};
    return {screen->size().width(), screen->size().height()};
}

int QtBackend::screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

Size QtBackend::textExtent(const FontSpec& font, std::string_view text)
{
    const bool sameFont = metrics_ && font.face == measuredFont_.face && font.height == measuredFont_.height &&
                          font.style == measuredFont_.style;
    if (!sameFont || widths_.size() > maxMeasuredTexts) {
        metrics_.emplace(qtFont(font));
        measuredFont_ = font;
        widths_.clear();
    }
    auto [width, added] = widths_.try_emplace(std::string(text), 0);
    if (added)
        width->second = metrics_->horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return {width->second, metrics_->height()};
}

void QtBackend::controlCreated(Control& control)
{
    mirror_->created(control);
}

void QtBackend::controlChanged(Control& control, Property property)
{
    mirror_->changed(control, property);
}

void QtBackend::controlDestroyed(Control& control)
{
    mirror_->destroyed(control);
}

QWidget* QtBackend::widgetOf(const Control& control) const
{
    return mirror_->widgetOf(control);
}

Control* QtBackend::controlOf(const QWidget* widget) const
{
    return mirror_->controlOf(widget);
}

void QtBackend::acceptFileDrops(Control& form, FileDropTarget target)
{
    mirror_->acceptFileDrops(form, std::move(target));
}
