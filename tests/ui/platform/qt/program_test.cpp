// The window program's command line, and the program started where there is no display: one line
// of advice, no toolkit abort.

#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <array>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Outcome {
    int status = -1;
    std::string output;
    std::string errors;
};

std::string readAll(int fd)
{
    std::string text;
    std::array<char, 512> buffer{};
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
        text.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// Runs ravconv with `args` and an environment of its own. Its texts are short enough for the
// pipes to hold them while the other is read.
Outcome runWindowProgram(std::vector<std::string> args, std::vector<std::string> environment)
{
    int outputEnds[2];
    int pipeEnds[2];
    if (::pipe(outputEnds) != 0 || ::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(outputEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(outputEnds[0]);
        ::close(pipeEnds[0]);
        std::string program(RAVCONV_PATH);
        std::vector<char*> arguments{program.data()};
        for (std::string& arg : args)
            arguments.push_back(arg.data());
        arguments.push_back(nullptr);
        std::vector<char*> variables;
        for (std::string& variable : environment)
            variables.push_back(variable.data());
        variables.push_back(nullptr);
        ::execve(RAVCONV_PATH, arguments.data(), variables.data());
        ::_exit(127);
    }
    ::close(outputEnds[1]);
    ::close(pipeEnds[1]);
    Outcome run;
    run.output = readAll(outputEnds[0]);
    run.errors = readAll(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Catches the toolkit's abort (a signal and a page about platform plugins) where a user needs to
// hear what to do instead.
TEST(WindowProgram, WithoutADisplaySaysWhatToDoInOneLineAndFails)
{
    const Outcome run = runWindowProgram({}, {"PATH=/usr/bin:/bin", "HOME=/tmp"});
    EXPECT_EQ(1, run.status);
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.size() - 1, run.errors.find('\n')) << run.errors;
    EXPECT_EQ(0u, run.errors.find("ravconv: no display found;")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("xvfb-run")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("ravconv-cli")) << run.errors;
}

// Catches a command line read otherwise than documented: a dump or a folder taken from the wrong
// place, an option taken for a dump, or a mistake that opens the window anyway.
TEST(WindowProgram, CommandLine)
{
    using Action = WindowArgs::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        const char* records; // as given in the start folder /s
        const char* dump;
        const char* error; // a part of the message
    };
    const Case cases[] = {
        {{}, Action::window, "", "", ""},
        {{"unit7.eep"}, Action::window, "", "/s/unit7.eep", ""},
        {{"/abs/unit7.eep"}, Action::window, "", "/abs/unit7.eep", ""},
        {{"../up/unit7.bin"}, Action::window, "", "/s/../up/unit7.bin", ""},
        {{"--records", "sets", "unit7.eep"}, Action::window, "/s/sets", "/s/unit7.eep", ""},
        {{"--records=/opt/sets"}, Action::window, "/opt/sets", "", ""},
        {{"--records", "a", "--records", "b"}, Action::window, "/s/b", "", ""},
        {{"--", "-dash.eep"}, Action::window, "", "/s/-dash.eep", ""},
        {{"--records", "sets", "--", "--records"}, Action::window, "/s/sets", "/s/--records", ""},
        {{"-"}, Action::window, "", "/s/-", ""},
        {{"/ih"}, Action::info, "", "", ""},
        {{"/ih", "unit7.eep", "--bogus"}, Action::info, "", "", ""},
        {{"unit7.eep", "/ih"}, Action::error, "", "", "only one dump"},
        {{"/IH"}, Action::window, "", "/IH", ""},
        {{"--records"}, Action::error, "", "", "--records needs a folder"},
        {{"--records="}, Action::error, "", "", "--records needs a folder"},
        {{"unit7.eep", "--records", "sets"}, Action::error, "", "", "options come before it"},
        {{"a.eep", "b.eep"}, Action::error, "", "", "only one dump"},
        {{"--help"}, Action::help, "", "", ""},
        {{"-h"}, Action::help, "", "", ""},
        {{"--records", "sets", "--version"}, Action::version, "/s/sets", "", ""},
        {{"--", "--help"}, Action::window, "", "/s/--help", ""},
        {{"unit7.eep", "--help"}, Action::error, "", "", "options come before it"},
        {{"-x", "unit7.eep"}, Action::error, "", "", "unknown option '-x'"},
        {{""}, Action::error, "", "", "empty"},
    };
    for (const Case& row : cases) {
        std::string shown;
        for (const std::string& arg : row.args)
            shown += "[" + arg + "]";
        const WindowArgs parsed = parseWindowArgs(row.args, "/s");
        EXPECT_EQ(row.action, parsed.action) << shown;
        EXPECT_EQ(std::filesystem::path(row.records), parsed.records) << shown;
        EXPECT_EQ(std::filesystem::path(row.dump), parsed.dump) << shown;
        EXPECT_NE(std::string::npos, parsed.error.find(row.error)) << shown << ": " << parsed.error;
        EXPECT_EQ(row.action == Action::error, !parsed.error.empty()) << shown;
    }
}

// Catches --help and --version taken for unknown options, or answered on the error stream, with a
// failing status or only where there is a display.
TEST(WindowProgram, HelpAndVersionAnswerOnTheOutputWithoutADisplay)
{
    const std::vector<std::string> noDisplay{"PATH=/usr/bin:/bin", "HOME=/tmp"};
    const Outcome help = runWindowProgram({"--help"}, noDisplay);
    EXPECT_EQ(0, help.status) << help.errors;
    EXPECT_EQ(windowHelp(), help.output);
    EXPECT_EQ(0u, help.output.find(windowUsage()));
    EXPECT_EQ("", help.errors);

    const Outcome version = runWindowProgram({"--version"}, noDisplay);
    EXPECT_EQ(0, version.status) << version.errors;
    EXPECT_EQ("ravconv " RAV_VERSION "\n", version.output);
    EXPECT_EQ("", version.errors);

    // Qt's own options come first: the answer waits until Qt has taken them.
    const Outcome late = runWindowProgram({"-platform", "offscreen", "--version"}, noDisplay);
    EXPECT_EQ(0, late.status) << late.errors;
    EXPECT_EQ("ravconv " RAV_VERSION "\n", late.output);

    // An answer that cannot be written is no success.
    for (const char* option : {"--help", "--version"}) {
        const std::string command = std::string("env -i PATH=/usr/bin:/bin ") + RAVCONV_PATH + " " + option +
                                    " >/dev/full 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << option << ": status " << status;
    }
}

// Catches a usage mistake that opens the window anyway instead of failing at once with the usage.
TEST(WindowProgram, AUsageMistakeFailsWithTheUsage)
{
    const Outcome run = runWindowProgram({"--records"}, {"PATH=/usr/bin:/bin", "HOME=/tmp", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(2, run.status);
    // Qt may say something about the environment first.
    const std::string usage =
        "ravconv: option --records needs a folder\nUsage: ravconv [--records DIR] [--] [DUMP]\n       ravconv /ih\n";
    ASSERT_GE(run.errors.size(), usage.size()) << run.errors;
    EXPECT_EQ(usage, run.errors.substr(run.errors.size() - usage.size()));
}
} // namespace
