#pragma once
// THIDoData: emits the value of its data input, else its Data property.

#include "runtime/link.h"

class THIDoData {
public:
    const TLink* send(TData& data);

    TData Data;
    TLink dataIn;
    TLink dataOut;
};
