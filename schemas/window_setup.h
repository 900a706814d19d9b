#pragma once
// The property steps that every window element of the schemas goes through before its setup.

#include "ui/elements/font.h"
#include "ui/elements/win.h"

#include <cstdint>

struct WindowPlacement {
    std::int32_t left, top, width, height;
};

inline constexpr std::uint32_t buttonFaceColor = 0xFF00000F;
inline constexpr std::uint32_t windowColor = 0xFF000005;

/// Placement, colour, font and the common look properties, in the order a schema sets them.
inline void setWindowProperties(THIWin& element, WindowPlacement at, std::uint32_t color, std::uint8_t look3D,
                                bool visible = true, bool enabled = true)
{
    element.Left = at.left;
    element.Top = at.top;
    element.Width = at.width;
    element.Height = at.height;
    element.Align = 0;
    element.Color = color;
    element.Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
    element.ParentFont = false;
    element.Visible = visible;
    element.Enabled = enabled;
    element.Cursor = 0;
    element.TabOrder = 0;
    element.Look3D = look3D;
    element.EdgeStyle = 0;
    element.Hint.clear();
}

/// The window-finishing steps, run once every element and link of a schema exists.
inline void finishWindow(THIWin& element)
{
    element.installHint(nullptr);
    element.installAttachment(nullptr);
}
