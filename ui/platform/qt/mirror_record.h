#pragma once
// The record WidgetMirror keeps for each control, and the conversions its parts share. Internal to
// the Qt backend.

#include "ui/platform/form_parts.h"
#include "ui/platform/progress_part.h"
#include "ui/platform/text_store.h"
#include "ui/platform/tooltip_part.h"
#include "ui/platform/qt/file_drop.h"
#include "ui/platform/qt/text_positions.h"
#include "ui/platform/qt/widget_mirror.h"

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include <optional>
#include <vector>

struct WidgetMirror::Mirror {
    QPointer<QWidget> widget;
    /// Forms: the client area, the parent of the children's widgets.
    QPointer<QWidget> client;
    /// Forms: the status bar with one label per part.
    QPointer<QStatusBar> statusBar;
    std::vector<QPointer<QLabel>> statusLabels;
    std::vector<int> statusWidths;
    /// Labels and text stores: the widget does not show the model's text yet.
    bool textStale = false;
    /// Tooltips: the widget that shows the tip.
    QPointer<QWidget> toolWidget;
    std::uint32_t barColor = 0;
    /// Forms: where the window was last placed; a window the user moved stays where it is until
    /// the model moves it.
    std::optional<QPoint> placedAt;
    /// Forms that take dropped files: what they do with them.
    std::optional<FileDropTarget> fileDrop;
};

namespace mirror_detail {
inline QString qtText(const Str& text)
{
    return displayText(text.view(), false);
}

inline bool resizable(const Control& form)
{
    return (form.windowStyle() & style::thickFrame) != 0;
}
} // namespace mirror_detail
