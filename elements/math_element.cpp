/*
 * Adds two operands from links or properties, emitting the sum rounded to Integer, or as Real.
 */
#include "elements/math_element.h"

void THIMath::compute(TData& data)
{
    const double first = readReal(data, op1In, Op1);
    const double second = readReal(data, op2In, Op2);
    const double sum = first + second;
    if (ResultType == 0)
        emitInteger(resultOut, roundToInt32(sum));
    else
        emitReal(resultOut, sum);
}
