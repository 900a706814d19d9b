// ravconv: the converter in a real window. The same schema as the command line runs here; only
// the windowing backend differs.

#include "app/program.h"
#include "app/session.h"
#include "app/window_drops.h"
#include "ui/platform/qt/display_check.h"
#include "ui/platform/qt/qt_backend.h"
#include "ui/platform/qt/qt_translations.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// What Qt says while it starts. A display that is named but cannot be opened makes Qt abort with
// a page about platform plugins; the user gets one line of advice instead, and every other
// message is passed on once Qt runs.
struct StartupMessages {
    std::string command;
    std::vector<std::string> held;
};
StartupMessages startup;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", unusableDisplayMessage(startup.command).c_str());
        std::_Exit(1);
    }
    const bool named = context.category && std::strcmp(context.category, "default") != 0;
    startup.held.push_back((named ? std::string(context.category) + ": " : std::string()) + text.toStdString());
}

bool waylandPluginInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

bool choosesPlatform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    startup.command = argc > 0 ? argv[0] : "ravconv";
    // --help and --version need no display.
    if (const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc); answersWithoutWindow(args))
        return runConverterProgram(args);
    const auto environment = [](const char* name) -> const char* { return std::getenv(name); };
    if (!choosesPlatform(argc, argv)) {
        const std::string missing = missingDisplayMessage(startup.command, environment);
        if (!missing.empty()) {
            std::fprintf(stderr, "%s\n", missing.c_str());
            return 1;
        }
        if (const std::string platform = fallbackPlatform(environment, waylandPluginInstalled()); !platform.empty())
            qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
    }

    const QtMessageHandler previous = qInstallMessageHandler(&holdStartupMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& message : startup.held)
        std::fprintf(stderr, "%s\n", message.c_str());
    QApplication::setApplicationName(QStringLiteral("ravconv"));
    QApplication::setDesktopFileName(QStringLiteral("ravconv"));
    // The window's controls are placed to the pixel; Fusion draws them alike on every desktop.
    // Its colours are the desktop's: Qt takes the palette from the desktop's platform theme where
    // there is one, and Fusion's standard palette where there is none.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QtOwnTranslations translations;

    auto backend = std::make_unique<QtBackend>();
    QtBackend& qt = *backend;
    const Session session(std::move(backend));
    // Qt has taken its own options (-platform and the like) out of argv.
    return runConverterProgram(std::vector<std::string>(argv + 1, argv + argc), openDroppedDumps(qt));
}
