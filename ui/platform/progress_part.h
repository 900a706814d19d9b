#pragma once
// ProgressPart: the range, position and colour of a progress bar.

#include <cstdint>

class Control;

class ProgressPart {
public:
    explicit ProgressPart(Control& owner) : owner_(owner) {}

    int min() const { return min_; }
    int max() const { return max_; }
    /// As last set; a renderer clamps it to the range when drawing.
    int position() const { return position_; }
    std::uint32_t barColor() const { return barColor_; }

    void setRange(int min, int max);
    void setPosition(int position);
    void setBarColor(std::uint32_t color);

private:
    Control& owner_;
    int min_ { 0 };
    int max_ { 100 };
    int position_ { 0 };
    std::uint32_t barColor_ { 0xFF00000Du };
};
