#include "elements/if_else.h"

namespace {

template <typename T>
bool holds(std::uint8_t comparison, const T& a, const T& b)
{
    switch (comparison) {
    case THIIf_else::equal: return a == b;
    case THIIf_else::less: return a < b;
    case THIIf_else::greater: return a > b;
    case THIIf_else::lessOrEqual: return a <= b;
    case THIIf_else::greaterOrEqual: return a >= b;
    case THIIf_else::notEqual: return a != b;
    default: return false;
    }
}

bool textHolds(std::uint8_t comparison, const Str& a, const Str& b)
{
    // Equality is exact; only the ordering folds a-z onto A-Z.
    if (comparison == THIIf_else::equal)
        return a == b;
    if (comparison == THIIf_else::notEqual)
        return !(a == b);
    return holds(comparison, compareText(a, b), 0);
}

} // namespace

bool comparisonHolds(std::uint8_t comparison, const TData& first, const TData& second)
{
    switch (first.tag) {
    case tagNull:
        return second.tag == tagNull;
    case tagInteger:
        return holds(comparison, first.integer, toInteger(second));
    case tagString:
        return textHolds(comparison, first.string, toString(second));
    case tagReal:
        return holds(comparison, first.real, toReal(second));
    default:
        return false;
    }
}

const TLink* THIIf_else::compare(TData& data)
{
    TData first, second;
    if (!data.next) {
        // A read that takes the arriving value takes a single one by making the record NULL, and
        // changes nothing else: the record goes on as it arrived once its kind is put back.
        const std::uint8_t arrivedTag = data.tag;
        readItem(data, op1In, &Op1, first);
        readItem(data, op2In, &Op2, second);
        data.tag = arrivedTag;
        return forwardRecord(data, comparisonHolds(Comparison, first, second) ? trueOut : falseOut);
    }
    // The reads may step along a chain, which rewrites the record: it is kept aside whole.
    const TData arrived = data;
    readItem(data, op1In, &Op1, first);
    readItem(data, op2In, &Op2, second);
    return forwardCopy(data, comparisonHolds(Comparison, first, second) ? trueOut : falseOut, arrived);
}
