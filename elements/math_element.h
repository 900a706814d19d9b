#pragma once
// THIMath: adds two numbers; the sum leaves as an Integer (ResultType 0) or a Real.

#include "runtime/link.h"

#include <cstdint>

class THIMath {
public:
    void compute(TData& data);

    double Op1 = 0.0; // 0: the first addend comes from the incoming record
    double Op2 = 0.0;
    std::uint8_t ResultType = 0;
    TLink resultOut;
    TLink op1In;
    TLink op2In;
};
