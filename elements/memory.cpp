/*
 * store keeps the value read from valueIn and clear restores Default; both forward Value on
 * valueOut.
 */
#include "elements/memory.h"

const TLink* THIMemory::store(TData& data)
{
    TData kept;
    readItem(data, valueIn, nullptr, kept);
    Value = kept;
    return forwardCopy(data, valueOut, Value);
}

const TLink* THIMemory::clear(TData& data)
{
    Value = Default;
    return forwardCopy(data, valueOut, Value);
}
