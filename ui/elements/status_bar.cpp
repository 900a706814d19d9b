/*
 * Sets the texts and part edges of the form's status bar, reaching the bar through the form's
 * parts on every call. Each text gets Alignment tab characters in front, with Alignment clamped to
 * 0..2, so 5 gives two tabs.
 */
#include "ui/elements/status_bar.h"

#include "ui/platform/form_parts.h"
#include <algorithm>

StatusBarPart& THIStatusBar::statusBar()
{
    return Form->formParts()->statusBar();
}

std::string THIStatusBar::prefix() const
{
    return std::string(static_cast<std::size_t>(std::clamp(Alignment, 0, 2)), '\t');
}

void THIStatusBar::setParts(std::string_view parts)
{
    statusBar().setSizeGrip(SizeGrip);
    const std::string lead = prefix();
    statusBar().setText(simplePartIndex, lead + Text);
    LineList lines;
    lines.setText(parts);
    const int count = static_cast<int>(lines.count());
    // With parts present, Text also goes into the slot just after the last part, as well as into
    // the simple text.
    if (count > 0)
        statusBar().setText(count, lead + Text);
    int right = 0;
    for (int i = 0; i < count; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const std::size_t equals = line.find('=');
        const std::string text = line.substr(0, equals);
        // A line without '=' is all text with width 0, so its edge equals the one before: "a=50",
        // "b", "c=30" give edges 50, 50 and 80.
        const std::int32_t width = equals == std::string::npos ? 0 : stringToInteger(std::string_view(line).substr(equals + 1));
        statusBar().setText(i, lead + text);
        right += width;
        statusBar().setPartEdge(i, right);
    }
    statusBar().setVisible(Visible);
}

void THIStatusBar::setText(TData& data)
{
    const Str text = readString(data, textIn, Str(Text));
    const std::int32_t index = readInteger(data, partIn, 0);
    const std::string shown = prefix() + std::string(text.view());
    // An index equal to the part count goes to the simple text; any other index is passed to the
    // bar unchanged.
    statusBar().setText(index == statusBar().partCount() ? simplePartIndex : index, shown);
    emitNull(updatedOut);
}
