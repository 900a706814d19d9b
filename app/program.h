#pragma once
// The window program's work, whatever backend shows it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Control;
class TClassMainForm_1A87830;

/// The information box's text and caption ("/ih").
inline constexpr const char* infoText = "Сделано в Velmar.";
inline constexpr const char* infoCaption = "Velmar Info";

/// The window program's command line: "/ih" first shows the information box only; otherwise
/// [--records DIR] [--help] [--version] [--] [DUMP].
struct WindowArgs {
    enum class Action { window, info, help, version, error };
    Action action = Action::window;
    /// Absolute; empty when not given.
    std::filesystem::path records;
    /// Absolute; empty when not given.
    std::filesystem::path dump;
    /// The message for Action::error.
    std::string error;
};

/// Relative folders and dumps are taken from `startFolder`: the program changes its current folder
/// to each chosen dump's.
WindowArgs parseWindowArgs(const std::vector<std::string>& args, const std::filesystem::path& startFolder);

/// The usage lines of the window program.
std::string windowUsage();
/// What --help prints: the usage and every option.
std::string windowHelp();
/// Whether `args` ask only for a text that needs no window (--help, --version): the program
/// answers them before it looks for a display.
bool answersWithoutWindow(const std::vector<std::string>& args);

/// The converter's window: the main schema, built on construction and destroyed with this object.
class ConverterWindow {
public:
    ConverterWindow();
    ~ConverterWindow();
    ConverterWindow(const ConverterWindow&) = delete;
    ConverterWindow& operator=(const ConverterWindow&) = delete;

    /// Shows the window and runs the schema's start.
    void start();
    /// Whether "Выбрать" can take a click now.
    bool canOpenDump() const;
    /// Opens `dump` exactly as a user does: presses "Выбрать" (which resets the window) and picks
    /// `dump` in the open dialog, which does not show. Answers false, and does nothing, when the
    /// button cannot take a click now.
    bool openDump(const std::filesystem::path& dump);

    Control& form() const;
    TClassMainForm_1A87830& schema() const { return *schema_; }

private:
    std::unique_ptr<TClassMainForm_1A87830> schema_;
};

/// Called with the window once it is built, before it shows: what the program's entry adds to it,
/// such as a toolkit's file drops.
using WindowReady = std::function<void(ConverterWindow&)>;

/// With the first parameter "/ih" shows only the information box; --help and --version print their
/// texts on standard output. Otherwise applies --records,
/// builds the main schema and starts it, opens the dump given on the command line, runs the message
/// loop until the window closes and destroys the schema. A usage error is reported on stderr
/// without a window. Runs in the current session, on its backend. Answers the process's exit status: 0, 1 when the
/// message loop ended with the window still open, 2 for a usage error.
int runConverterProgram(const std::vector<std::string>& args, const WindowReady& ready = {});
