#pragma once
// THIMemory: keeps one value between events.

#include "runtime/link.h"

class THIMemory {
public:
    const TLink* store(TData& data);
    const TLink* clear(TData& data);
    void value(TData& answer) { answer = Value; }

    TData Value;
    TData Default;
    TLink valueOut;
    TLink valueIn;
};
