#pragma once
// The model's colours on the user's desktop. A system colour is taken from the application's
// palette, which Qt takes from the desktop's platform theme (a dark desktop gives a dark palette)
// or, with no theme, from the style's standard palette. Any other colour is shown as it was set.

#include <QColor>
#include <QPalette>

#include <cstdint>

/// The colour that the model's `color` shows in on a desktop whose palette is `desktop`.
QColor desktopColor(std::uint32_t color, const QPalette& desktop);

/// What a text is drawn over: its colour, and whether the desktop chose it.
struct Backdrop {
    QColor color;
    enum class Source : bool { model, desktop } source = Source::desktop;
};

/// The colour that a text of the model's colour `text` shows in, in `role` (WindowText, Text or
/// ButtonText) of `group`, over `backdrop`. A text colour set explicitly over a backdrop that the
/// desktop chose gives way to the desktop's own colour for `role` where it would hardly stand out
/// from the backdrop: the black text of the schemas must not vanish on a dark desktop.
QColor desktopTextColor(std::uint32_t text, const Backdrop& backdrop, const QPalette& desktop, QPalette::ColorGroup group,
                        QPalette::ColorRole role);
