#pragma once
// THILength: the number of characters (bytes) of a text.

#include "runtime/link.h"

#include <cstdint>

class THILength {
public:
    void measure(TData& data);
    void length(TData& answer) { makeInteger(answer, length_); }

    TLink textIn;
    TLink lengthOut;

private:
    std::int32_t length_ = 0;
};
