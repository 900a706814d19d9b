// The window program started where there is no display: one line of advice, no toolkit abort.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs ravconv with an environment that names no display and no platform.
Outcome runWithoutDisplay()
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        char* const arguments[] = {const_cast<char*>(RAVCONV_PATH), nullptr};
        char* const environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>("HOME=/tmp"), nullptr};
        ::execve(RAVCONV_PATH, arguments, environment);
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Outcome run;
    std::array<char, 512> buffer{};
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;)
        run.errors.append(buffer.data(), static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Catches the toolkit's abort (a signal and a page about platform plugins) where a user needs to
// hear what to do instead.
TEST(WindowProgram, WithoutADisplaySaysWhatToDoInOneLineAndFails)
{
    const Outcome run = runWithoutDisplay();
    EXPECT_EQ(1, run.status);
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.size() - 1, run.errors.find('\n')) << run.errors;
    EXPECT_EQ(0u, run.errors.find("ravconv: no display found;")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("xvfb-run")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("ravconv-cli")) << run.errors;
}
} // namespace
