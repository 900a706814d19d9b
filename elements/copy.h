#pragma once
// THICopy: cuts Count characters out of a text, from Position counted from either end.

#include "runtime/link.h"

#include <cstdint>

class THICopy {
public:
    enum Directions : std::uint8_t { fromStart = 0, fromEnd = 1 };

    const TLink* copy(TData& data);

    std::int32_t Position = 0;
    std::int32_t Count = 0;
    std::uint8_t Direction = fromStart; // fromEnd: Position counts from the last character
    TLink countIn;
    TLink positionIn;
    TLink textIn;
    TLink resultOut;
};
