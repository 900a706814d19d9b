#pragma once
// A save that gives its new file a temporary name before renaming it over the target must not
// leave that name behind when the program is ended by a signal meanwhile (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2).

#include <cstddef>

/// Keeps the temporary name `name` in the folder open as `folder` on a list that a handler of
/// those ending signals removes before the signal ends the program, for as long as this
/// lives. Make it before the name is created, so that no moment is left unguarded, and end it once
/// the name is renamed or removed; `folder` must stay open until then.
///
/// The first one made installs the handler for each of those signals whose action is still
/// the default one: a signal the program ignores or handles itself is left to the program. Any
/// thread may make one; when all slots of the list are taken, it waits for one to be given back.
class TemporaryName {
public:
    /// The longest name the list holds.
    static constexpr std::size_t maxLength = 31;
    /// How many names the list holds at once.
    static constexpr int capacity = 64;

    TemporaryName(int folder, const char* name);
    ~TemporaryName();
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

private:
    int slot_;
};
