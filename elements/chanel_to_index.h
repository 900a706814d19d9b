#pragma once
// THIChanelToIndex: tells which of its inputs fired, as the Integer link index.

#include "runtime/link.h"

#include <cstdint>

class THIChanelToIndex {
public:
    const TLink* enter(TData& data, std::uint16_t index) { return forwardInteger(data, indexOut, index); }

    TLink indexOut;
};
