#pragma once
// Whether the window program can open a window at all, decided before the toolkit starts: without
// a display the toolkit would abort with an error about its platform plugins, which tells a user
// nothing about what to do instead.

#include <functional>
#include <string>

/// Reads an environment variable; answers none when it is unset.
using EnvironmentReader = std::function<const char*(const char* name)>;

/// `command` is how the program was started (argv[0]), shown in the xvfb-run advice.
/// Empty when a window can open: a platform that needs no display was chosen through
/// QT_QPA_PLATFORM (offscreen, minimal, vnc, linuxfb, eglfs...), or DISPLAY or WAYLAND_DISPLAY names
/// a display. Otherwise the one line that tells the user what to do instead.
std::string missingDisplayMessage(const std::string& command, const EnvironmentReader& environment);

/// The platform to ask Qt for instead of its own choice, or empty to leave the choice to Qt. On a
/// Wayland desktop Qt picks its Wayland plugin, which a plain Qt installation does not have, and
/// would abort; the desktop's X11 server (XWayland) serves just as well.
std::string fallbackPlatform(const EnvironmentReader& environment, bool waylandPluginInstalled);

/// The one line for a display that was named but could not be opened.
std::string unusableDisplayMessage(const std::string& command);
