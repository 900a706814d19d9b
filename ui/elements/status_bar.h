#pragma once
// THIStatusBar: the status bar at the bottom of a form and its texts. Not a window element: the
// bar belongs to the form.

#include "runtime/link.h"
#include "ui/platform/control.h"
#include "ui/platform/line_list.h"

#include <cstdint>
#include <string>
#include <string_view>

class StatusBarPart;

class THIStatusBar {
public:
    enum Alignments : std::int32_t { alignLeft = 0, alignCentre = 1, alignRight = 2 };

    explicit THIStatusBar(Control* form) : Form(form) {}

    /// Builds the bar from `parts` (lines of "text=width"): the simple text, then one part per line
    /// with its right edge at the running sum of the widths. Call once, after setting the properties.
    void setParts(std::string_view parts);
    /// Only stores the parts text.
    void storeParts(std::string_view parts) { PartsList.setText(parts); }

    /// Shows the text (textIn, default Text) in the part (partIn, default 0), or as the simple text
    /// when the index equals the number of parts; then updatedOut.
    void setText(TData& data);

    LineList PartsList;
    Control* Form;
    bool SizeGrip = false;
    std::string Text;
    /// The number of tab characters put in front of every text.
    std::int32_t Alignment = alignLeft;
    bool Visible = true;
    TLink updatedOut;
    TLink partIn;
    TLink textIn;

private:
    StatusBarPart& statusBar();
    std::string prefix() const;
};
