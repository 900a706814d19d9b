#pragma once
// THIIf_else: compares two operands and passes its incoming record on through trueOut or falseOut.

#include "runtime/link.h"

#include <cstdint>

class THIIf_else {
public:
    enum Comparisons : std::uint8_t { equal, less, greater, lessOrEqual, greaterOrEqual, notEqual };

    const TLink* compare(TData& data);

    std::uint8_t Comparison = equal;
    TData Op1; // NULL: the first operand comes from the incoming record
    TData Op2;
    TLink op2In;
    TLink op1In;
    TLink trueOut;
    TLink falseOut;
};

/// Whether `comparison` holds between two operands, by the type of the first.
bool comparisonHolds(std::uint8_t comparison, const TData& first, const TData& second);
