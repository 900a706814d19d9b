#pragma once
// THIChanelToIndex: tells which of its inputs fired, as the Integer link index.

#include "runtime/link.h"

#include <cstdint>

class THIChanelToIndex {
public:
    void enter(TData& data, std::uint16_t index) { forwardInteger(data, indexOut, index); }

    TLink indexOut;
};
