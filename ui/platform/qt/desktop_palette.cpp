#include "ui/platform/qt/desktop_palette.h"

#include "ui/platform/color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {
using Role = QPalette::ColorRole;

// The palette entry that shows each system colour, by index: the parts of the desktop's look
// that Qt's palette names, or the nearest of them.
constexpr std::array<std::pair<QPalette::ColorGroup, Role>, 31> systemRoles{{
    {QPalette::Active, QPalette::Midlight},        // scroll bar
    {QPalette::Active, QPalette::Window},          // desktop
    {QPalette::Active, QPalette::Highlight},       // active caption
    {QPalette::Active, QPalette::Mid},             // inactive caption
    {QPalette::Active, QPalette::Window},          // menu
    {QPalette::Active, QPalette::Base},            // window (the background of text fields)
    {QPalette::Active, QPalette::Shadow},          // window frame
    {QPalette::Active, QPalette::WindowText},      // menu text
    {QPalette::Active, QPalette::WindowText},      // window text
    {QPalette::Active, QPalette::HighlightedText}, // caption text
    {QPalette::Active, QPalette::Button},          // active border
    {QPalette::Active, QPalette::Button},          // inactive border
    {QPalette::Active, QPalette::Mid},             // application workspace
    {QPalette::Active, QPalette::Highlight},       // highlight
    {QPalette::Active, QPalette::HighlightedText}, // highlighted text
    {QPalette::Active, QPalette::Button},          // button face
    {QPalette::Active, QPalette::Dark},            // button shadow
    {QPalette::Disabled, QPalette::Text},          // grey text
    {QPalette::Active, QPalette::ButtonText},      // button text
    {QPalette::Active, QPalette::WindowText},      // inactive caption text
    {QPalette::Active, QPalette::Light},           // button highlight
    {QPalette::Active, QPalette::Shadow},          // dark shadow
    {QPalette::Active, QPalette::Midlight},        // light edge
    {QPalette::Active, QPalette::ToolTipText},     // tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // tooltip background
    {QPalette::Active, QPalette::WindowText},      // (unused)
    {QPalette::Active, QPalette::Link},            // hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // active caption gradient
    {QPalette::Active, QPalette::Mid},             // inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // menu highlight
    {QPalette::Active, QPalette::Window},          // menu bar
}};

// The contrast that body text asks for: below it a text is hard to read over its backdrop.
constexpr double readableContrast = 4.5;

double luminance(const QColor& color)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
} // namespace

QColor desktopColor(std::uint32_t color, const QPalette& desktop)
{
    if (!isSystemColor(color))
        return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF));
    const std::uint32_t index = color & 0xFF;
    if (index >= systemRoles.size())
        return Qt::black;
    const auto [group, role] = systemRoles[index];
    return desktop.color(group, role);
}

QColor desktopTextColor(std::uint32_t text, const Backdrop& backdrop, const QPalette& desktop, QPalette::ColorGroup group,
                        QPalette::ColorRole role)
{
    const QColor shown = desktopColor(text, desktop);
    if (isSystemColor(text) || backdrop.source == Backdrop::Source::model ||
        contrast(shown, backdrop.color) >= readableContrast)
        return shown;
    return desktop.color(group, role);
}
