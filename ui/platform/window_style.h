#pragma once
// The window style and extended style bits of the layer's controls, each named once.
//
// The low sixteen bits of a window style belong to the control's kind, so the same value means one
// thing on an edit and another on a button; the high bits mean the same on every window, except that
// a form reads 0x00020000 and 0x00010000 as its minimize and maximize boxes where a child control
// reads them as group start and tab stop.

#include <cstdint>

namespace style {
/// Bits every window understands.
inline constexpr std::uint32_t popup = 0x80000000, child = 0x40000000, visible = 0x10000000,
                               disabled = 0x08000000, clipSiblings = 0x04000000, clipChildren = 0x02000000,
                               border = 0x00800000, dialogFrame = 0x00400000, caption = border | dialogFrame,
                               verticalScroll = 0x00200000, horizontalScroll = 0x00100000,
                               systemMenu = 0x00080000, thickFrame = 0x00040000;
/// The same bits read by child controls and by forms.
inline constexpr std::uint32_t group = 0x00020000, tabStop = 0x00010000;
inline constexpr std::uint32_t minimizeBox = 0x00020000, maximizeBox = 0x00010000;
/// A form with a caption, system menu, sizing frame and both boxes.
inline constexpr std::uint32_t overlappedWindow =
    caption | systemMenu | thickFrame | minimizeBox | maximizeBox;

/// Edits, memos and rich edits.
inline constexpr std::uint32_t editCenter = 0x0001, editRight = 0x0002, editAlignmentMask = 0x0003,
                               editMultiLine = 0x0004, editUpperCase = 0x0008, editLowerCase = 0x0010,
                               editPassword = 0x0020, editAutoVerticalScroll = 0x0040,
                               editAutoHorizontalScroll = 0x0080, editNoHideSelection = 0x0100,
                               editOemConvert = 0x0400, editReadOnly = 0x0800, editWantReturn = 0x1000;

/// Labels.
inline constexpr std::uint32_t labelCenter = 0x0001, labelRight = 0x0002, labelLeftNoWordWrap = 0x000C,
                               labelTypeMask = 0x001F, labelNoPrefix = 0x0080, labelNotify = 0x0100;

/// Buttons, radio buttons and group boxes.
inline constexpr std::uint32_t buttonRadio = 0x0004, buttonGroupBox = 0x0007, buttonLeft = 0x0100,
                               buttonRight = 0x0200, buttonCenter = 0x0300, buttonAlignmentMask = 0x0300,
                               buttonPushLike = 0x1000, buttonMultiLine = 0x2000, buttonNotify = 0x4000,
                               flat = 0x8000;

/// Progress bars.
inline constexpr std::uint32_t progressSmooth = 0x01, progressVertical = 0x04;

/// Tooltips.
inline constexpr std::uint32_t tipAlwaysShown = 0x01, tipNoPrefix = 0x02, tipBalloon = 0x40;
} // namespace style

namespace extendedStyle {
inline constexpr std::uint32_t modalFrame = 0x00000001, topmost = 0x00000008, toolWindow = 0x00000080,
                               windowEdge = 0x00000100, clientEdge = 0x00000200, staticEdge = 0x00020000,
                               layered = 0x00080000;
} // namespace extendedStyle
