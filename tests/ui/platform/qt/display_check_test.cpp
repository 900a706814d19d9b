// ravconv decides before Qt starts whether a window can open at all.

#include "ui/platform/qt/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
struct DisplayCase {
    std::map<std::string, std::string> environment;
    bool opens;
};

// Catches a missing display that reaches Qt (which aborts with a plugin error), and a usable
// platform that is refused.
TEST(DisplayCheck, ANamedDisplayOrADisplayFreePlatformIsNeeded)
{
    const DisplayCase cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
    };
    for (const DisplayCase& row : cases) {
        const auto read = [&row](const char* name) -> const char* {
            const auto found = row.environment.find(name);
            return found == row.environment.end() ? nullptr : found->second.c_str();
        };
        const std::string message = missingDisplayMessage("build/ravconv", read);
        EXPECT_EQ(row.opens, message.empty()) << message;
    }
}

// Catches a Wayland desktop without Qt's Wayland plugin where Qt would abort although the
// desktop's X server could show the window, and a choice of the user's that is overridden.
TEST(DisplayCheck, WithoutTheWaylandPluginTheDesktopsXServerIsUsed)
{
    struct Case {
        std::map<std::string, std::string> environment;
        bool pluginInstalled;
        std::string platform;
    };
    const Case cases[] = {
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false, "xcb"},
        {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true, ""},
        {{{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, false, ""},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false, ""},
    };
    for (const Case& row : cases) {
        const auto read = [&row](const char* name) -> const char* {
            const auto found = row.environment.find(name);
            return found == row.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(row.platform, fallbackPlatform(read, row.pluginInstalled));
    }
}

// Catches advice that spans lines or leaves out what to do instead.
TEST(DisplayCheck, TheMessageIsOneLineWithBothWaysOut)
{
    for (const std::string& message :
         {missingDisplayMessage("build/ravconv", [](const char*) -> const char* { return nullptr; }),
          unusableDisplayMessage("build/ravconv")}) {
        EXPECT_EQ(std::string::npos, message.find('\n'));
        EXPECT_EQ(0u, message.find("ravconv: "));
        EXPECT_NE(std::string::npos, message.find("xvfb-run -a build/ravconv"));
        EXPECT_NE(std::string::npos, message.find("ravconv-cli --sw VERSION DUMP"));
    }
}
} // namespace
