/*
 * Parses the window program's command line into one action. It answers info, help, version and
 * usage errors without building a window. For the window action it sets the records folder, builds
 * a ConverterWindow and hands it to the ready callback. It then starts the window, opens the dump
 * given on the command line and runs the message loop, and its result becomes the exit status.
 * ConverterWindow owns the main schema. openDump presses the choose button with the open dialog
 * answered by the dump.
 */
#include "app/program.h"

#include "base/record_sets.h"
#include "base/system_calls.h"
#include "schemas/main_form.h"
#include "ui/platform/application.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {
WindowArgs usageError(std::string message)
{
    WindowArgs result;
    result.action = WindowArgs::Action::error;
    result.error = std::move(message);
    return result;
}
} // namespace

namespace {
// Prints `text` on stdout; a text that could not be written whole (a full disk behind stdout) is
// a failure, status 1.
int printed(const std::string& text)
{
    // fputs answers a negative value on failure. The fflush catches text that was only buffered
    // and could not be written.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "ravconv: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}
} // namespace

WindowArgs parseWindowArgs(const std::vector<std::string>& args, const std::filesystem::path& startFolder)
{
    WindowArgs result;
    // "/ih" counts only as the first argument. Elsewhere it is taken as the dump's name.
    if (!args.empty() && args[0] == "/ih") {
        result.action = WindowArgs::Action::info;
        return result;
    }
    bool optionsEnded = false;
    bool dumpGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Once a dump is given, any further argument, an option included, is a usage error.
        if (dumpGiven)
            return usageError("only one dump can be opened, and options come before it: '" + arg + "'");
        // After "--", or for a lone "-" or any argument not starting with '-', the argument is the
        // dump.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (arg.empty())
                return usageError("the dump's name is empty");
            // An absolute name replaces startFolder. With startFolder "/home/u", "d.eep" becomes
            // "/home/u/d.eep" and "/tmp/d.eep" stays as it is.
            result.dump = startFolder / arg;
            dumpGiven = true;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            result.action = WindowArgs::Action::help;
            return result;
        } else if (arg == "--version") {
            result.action = WindowArgs::Action::version;
            return result;
        } else if (arg == "--records" || arg.rfind("--records=", 0) == 0) {
            std::string folder;
            if (arg == "--records") {
                if (i + 1 == args.size())
                    return usageError("option --records needs a folder");
                folder = args[++i];
            } else {
                // The folder is what follows the 10 characters of "--records=".
                folder = arg.substr(10);
            }
            if (folder.empty())
                return usageError("option --records needs a folder");
            // A relative folder is resolved against startFolder in the same way as the dump.
            result.records = startFolder / folder;
        } else {
            return usageError("unknown option '" + arg + "'");
        }
    }
    return result;
}

std::string windowUsage()
{
    return "Usage: ravconv [--records DIR] [--] [DUMP]\n"
           "       ravconv /ih\n";
}

std::string windowHelp()
{
    return windowUsage() +
           "\n"
           "Opens the converter's window for firmware dumps (.eep, .bin) of a Ravovov controller: press\n"
           "\"Выбрать\" and pick a dump, choose the software version, press \"Конвертировать\"; the S-record\n"
           "file is written next to the dump. Given a DUMP, the window opens with it chosen.\n"
           "\n"
           "  --records DIR  look for record sets in DIR first\n"
           "  --             ends the options: the next argument is the dump, even if it starts with '-'\n"
           "  --help         shows this text\n"
           "  --version      shows the program's version\n"
           "  /ih            shows the information box only\n"
           "\n"
           "Qt's own options, such as -platform NAME, are accepted as well. To convert without a window,\n"
           "see ravconv-cli --help.\n"
           "\n"
           "Exit status: 0 when the window was closed, 1 without a usable display, 2 on a usage error.\n";
}

bool answersWithoutWindow(const std::vector<std::string>& args)
{
    // The paths do not matter here, only the action. An error before --help, as in "--bogus
    // --help", makes this false.
    const WindowArgs::Action action = parseWindowArgs(args, {}).action;
    return action == WindowArgs::Action::help || action == WindowArgs::Action::version;
}

ConverterWindow::ConverterWindow()
{
    schema_ = std::make_unique<TClassMainForm_1A87830>();
}

ConverterWindow::~ConverterWindow() = default;

void ConverterWindow::start()
{
    schema_->mainForm->run();
}

bool ConverterWindow::canOpenDump() const
{
    const Control* choose = schema_->chooseButton->control();
    return choose && choose->alive() && choose->acceptsInput();
}

bool ConverterWindow::openDump(const std::filesystem::path& dump)
{
    if (!canOpenDump())
        return false;
    // picked stays alive across the click, so the open dialog that the click raises is answered
    // with dump.
    const OpenDialogAnsweredOnce picked(dump.string());
    userClick(*schema_->chooseButton->control());
    return true;
}

Control& ConverterWindow::form() const
{
    return *schema_->mainForm->control();
}

int runConverterProgram(const std::vector<std::string>& args, const WindowReady& ready)
{
    // Relative names are taken from the folder that is current now, before a chosen dump changes
    // it.
    const WindowArgs parsed = parseWindowArgs(args, sys::currentFolder());
    switch (parsed.action) {
    case WindowArgs::Action::info:
        messageBox(nullptr, infoText, infoCaption, 0);
        return 0;
    case WindowArgs::Action::help:
        return printed(windowHelp());
    case WindowArgs::Action::version:
        return printed("ravconv " RAV_VERSION "\n");
    case WindowArgs::Action::error:
        // The usage lines follow the error message.
        std::fprintf(stderr, "ravconv: %s\n%s", parsed.error.c_str(), windowUsage().c_str());
        return 2;
    case WindowArgs::Action::window:
        break;
    }
    // The version group reads its record sets as the schema is built, so the folder is set first.
    setRecordsOption(parsed.records);
    auto window = std::make_unique<ConverterWindow>();
    // The callback runs before start, so its additions are in place before the window shows.
    if (ready)
        ready(*window);
    window->start();
    // When the choose button cannot take a click, the dump is not opened and the window opens
    // without it.
    if (!parsed.dump.empty())
        window->openDump(parsed.dump);
    const bool ended = runMessageLoop(*application());
    // The schema is destroyed before the status is returned, so its teardown runs while the
    // session still exists.
    window.reset();
    return ended ? 0 : 1;
}
