#include "elements/memory.h"

void THIMemory::store(TData& data)
{
    TData kept;
    readItem(data, valueIn, nullptr, kept);
    Value = kept;
    forwardCopy(data, valueOut, Value);
}

void THIMemory::clear(TData& data)
{
    Value = Default;
    forwardCopy(data, valueOut, Value);
}
