/*
 * Holds a tooltip control's state: the one tool it serves with its flags, the title, the two
 * delays, the colors, the margin and a tracking position. The getters answer the stored values;
 * the setters in tooltip_part.cpp store new ones and notify the owning control. A tool is set by
 * addTool and cleared by removeTool.
 */
#pragma once
// TooltipPart: the tool a tooltip window serves and how it shows its tip.

#include <cstdint>
#include <string>
#include <string_view>

class Control;

/// Flags of the tool a tooltip serves.
namespace toolFlag {
// Single bits, combined with OR in the flags given to addTool.
inline constexpr std::uint32_t idIsWindow = 0x0001, subclass = 0x0010, transparent = 0x0100;
} // namespace toolFlag

class TooltipPart {
public:
    explicit TooltipPart(Control& owner) : owner_(owner) {}

    Control* tool() const { return tool_; }
    std::uint32_t toolFlags() const { return toolFlags_; }
    const std::string& title() const { return title_; }
    int initialDelay() const { return initialDelay_; }
    int autoHide() const { return autoHide_; }
    std::uint32_t background() const { return background_; }
    std::uint32_t textColor() const { return textColor_; }
    int margin() const { return margin_; }
    bool tracking() const { return tracking_; }
    int trackX() const { return trackX_; }
    int trackY() const { return trackY_; }

    void addTool(Control& tool, std::uint32_t flags);
    void removeTool();
    void setTitle(std::string_view title);
    void setDelays(int initialDelay, int autoHide);
    void setColors(std::uint32_t background, std::uint32_t text);
    void setMargin(int margin);
    void setTracking(bool on);
    void setTrackPosition(int x, int y);

private:
    Control& owner_;
    // Not owned; null until addTool and after removeTool.
    Control* tool_ { nullptr };
    std::uint32_t toolFlags_ { 0 };
    std::string title_;
    // Defaults that hold until setDelays replaces both.
    int initialDelay_ { 500 };
    int autoHide_ { 5000 };
    std::uint32_t background_ { 0 };
    std::uint32_t textColor_ { 0 };
    int margin_ { 0 };
    bool tracking_ { false };
    // Stored whether or not tracking is on.
    int trackX_ { 0 };
    int trackY_ { 0 };
};
