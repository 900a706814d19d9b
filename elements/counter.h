#pragma once
// THICounter: a count that steps between Min and Max and wraps to the other bound.

#include "runtime/link.h"

#include <cstdint>

class THICounter {
public:
    enum Directions : std::uint8_t { up = 0, down = 1 };

    const TLink* next(TData& data);
    void reset(TData& data);
    void count(TData& answer) { makeInteger(answer, Default); }

    std::int32_t Default = 0; // the count at creation, and the current count from then on
    std::int32_t Min = 0;
    std::int32_t Max = 0;
    std::int32_t Step = 0;
    std::uint8_t Direction = up; // anything but up counts down
    TLink countOut;
};
