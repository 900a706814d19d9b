#pragma once
// The property steps that every window element of the schemas goes through, and the makers of the
// window elements that more than one schema uses.

#include "ui/elements/button.h"
#include "ui/elements/edit.h"
#include "ui/elements/font.h"
#include "ui/elements/win.h"
#include "ui/platform/color.h"

#include <cstdint>
#include <memory>
#include <string>

struct WindowPlacement {
    std::int32_t left, top, width, height;
};

enum class Visibility : bool { hidden, shown };
enum class Availability : bool { disabled, enabled };

/// Placement, colour, font and the common look properties, in the order a schema sets them.
inline void setWindowProperties(THIWin& element, WindowPlacement at, std::uint32_t color, std::uint8_t look3D,
                                Visibility visibility = Visibility::shown,
                                Availability availability = Availability::enabled)
{
    element.Left = at.left;
    element.Top = at.top;
    element.Width = at.width;
    element.Height = at.height;
    element.Align = 0;
    element.Color = color;
    element.Font = makeFontRec("MS Sans Serif", 8, 0, 0, 1);
    element.ParentFont = false;
    element.Visible = visibility == Visibility::shown;
    element.Enabled = availability == Availability::enabled;
    element.Cursor = 0;
    element.TabOrder = 0;
    element.Look3D = look3D;
    element.EdgeStyle = 0;
    element.Hint.clear();
}

/// The window-finishing step: the tooltip and the attachment installers, with none given. The
/// schemas give no element a hint or an attachment, so the step needs no link and runs right after
/// the element's setup.
inline void finishWindow(THIWin& element)
{
    element.installHint(nullptr);
    element.installAttachment(nullptr);
}

inline std::unique_ptr<THIEdit> makeEdit(Control* parent, WindowPlacement at, std::string text,
                                         Visibility visibility = Visibility::shown)
{
    auto edit = std::make_unique<THIEdit>(parent);
    setWindowProperties(*edit, at, colorWindow, THIWin::sunkenEdge, visibility);
    edit->Text = std::move(text);
    edit->setup();
    finishWindow(*edit);
    return edit;
}

inline std::unique_ptr<THIButton> makeButton(Control* parent, WindowPlacement at, std::string caption,
                                             Availability availability = Availability::enabled)
{
    auto button = std::make_unique<THIButton>(parent);
    setWindowProperties(*button, at, colorButtonFace, THIWin::flatBorder, Visibility::shown, availability);
    button->Caption = std::move(caption);
    button->setup();
    finishWindow(*button);
    return button;
}
