#pragma once
// StatusBarPart: the status bar at the bottom of a form, made on first use.

#include <string>
#include <string_view>
#include <vector>

class Control;

struct StatusPart {
    std::string text;
    int right { -1 }; // -1: up to the right edge
};
inline constexpr int statusBarHeight = 20;
inline constexpr int simplePartIndex = 255;

class StatusBarPart {
public:
    explicit StatusBarPart(Control& form) : form_(form) {}

    bool exists() const { return exists_; }
    bool simple() const { return simple_; }
    bool visible() const { return visible_; }
    /// Made and visible, so it takes its height from the form's client area.
    bool shown() const { return exists_ && visible_; }
    bool sizeGrip() const { return sizeGrip_; }
    const std::string& simpleText() const { return simpleText_; }
    const std::vector<StatusPart>& parts() const { return parts_; }
    int partCount() const { return exists_ ? static_cast<int>(parts_.size()) : 0; }

    void setSizeGrip(bool on);
    /// Makes the bar on first use; 255 is the simple text. An index below 255 splits the width
    /// into index + 1 equal parts when there are no more than index parts, and leaves simple mode.
    void setText(int index, std::string_view text);
    /// Sets one part's right edge and keeps the others; an index without a part is ignored.
    void setPartEdge(int index, int right);
    void setVisible(bool visible);

private:
    void splitParts(int count);

    Control& form_;
    bool exists_ { false };
    bool simple_ { false };
    bool visible_ { true };
    bool sizeGrip_ { false };
    std::string simpleText_;
    std::vector<StatusPart> parts_;
};
