#pragma once
// THIMath: adds two numbers; the sum leaves as an Integer (ResultType 0) or a Real.

#include "runtime/link.h"

#include <cstdint>

class THIMath {
public:
    enum ResultTypes : std::uint8_t { integerResult = 0, realResult = 1 };

    void compute(TData& data);

    double Op1 = 0.0; // 0: the first addend comes from the incoming record
    double Op2 = 0.0;
    std::uint8_t ResultType = integerResult;
    TLink resultOut;
    TLink op1In;
    TLink op2In;
};
