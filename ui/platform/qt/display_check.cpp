/*
 * Decides, before Qt starts, whether a window can open and what to tell the user when it cannot;
 * every environment variable is read through the given reader. missingDisplayMessage accepts a
 * display-free plugin named anywhere in QT_QPA_PLATFORM, and otherwise a named X11 or Wayland
 * display. fallbackPlatform steers Qt to xcb only in the one case where its own choice would fail.
 */
#include "ui/platform/qt/display_check.h"

#include <array>
#include <string_view>

namespace {
// Platform plugins that draw without a display server.
bool needsNoDisplay(std::string_view platform)
{
    static constexpr std::array<std::string_view, 8> displayFree{
        "offscreen", "minimal", "minimalegl", "vnc", "linuxfb", "eglfs", "vkkhrdisplay", "directfb",
    };
    // "vnc:size=800x600" carries options after the plugin's name.
    platform = platform.substr(0, platform.find(':'));
    for (std::string_view name : displayFree)
        if (platform == name)
            return true;
    return false;
}

bool isSet(const char* value)
{
    return value && *value;
}

std::string advice(const std::string& command)
{
    return "run it under xvfb-run (xvfb-run -a " + command +
           ") or convert on the command line with ravconv-cli --sw VERSION DUMP";
}
} // namespace

std::string missingDisplayMessage(const std::string& command, const EnvironmentReader& environment)
{
    // QT_QPA_PLATFORM may list several plugins separated by ';', tried in turn.
    if (const char* platforms = environment("QT_QPA_PLATFORM"); isSet(platforms)) {
        const std::string_view list(platforms);
        // The bound `start <= size` still reads the piece after the last ';'; "wayland;offscreen"
        // yields "wayland", then "offscreen", and a trailing ';' yields an empty piece that
        // matches no plugin.
        for (std::size_t start = 0; start <= list.size();) {
            const std::size_t end = std::min(list.find(';', start), list.size());
            if (needsNoDisplay(list.substr(start, end - start)))
                return {};
            start = end + 1;
        }
    }
    if (isSet(environment("DISPLAY")) || isSet(environment("WAYLAND_DISPLAY")))
        return {};
    return "ravconv: no display found; " + advice(command);
}

std::string fallbackPlatform(const EnvironmentReader& environment, bool waylandPluginInstalled)
{
    // Asks for xcb only when the Wayland plugin is missing, the user has not chosen a platform,
    // and DISPLAY names an X11 server.
    if (waylandPluginInstalled || isSet(environment("QT_QPA_PLATFORM")) || !isSet(environment("DISPLAY")))
        return {};
    return "xcb";
}

std::string unusableDisplayMessage(const std::string& command)
{
    return "ravconv: the display could not be opened; " + advice(command);
}
