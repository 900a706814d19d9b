#pragma once
// THIHub: turns one event into an ordered sequence; output i's whole chain ends before i+1.

#include "runtime/link.h"

#include <cstdint>
#include <vector>

class THIHub {
public:
    void setCount(std::uint8_t count);
    std::uint8_t count() const { return count_; }

    void distribute(TData& data);

    std::vector<TLink> stepOut;

private:
    // Out of line, so that a hub of one output needs no stack frame and saves no register.
    [[gnu::noinline]] void distributeInOrder(TData& data);

    std::uint8_t count_ = 0;
};
