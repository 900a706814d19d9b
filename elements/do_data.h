#pragma once
// THIDoData: emits the value of its data input, else its Data property.

#include "runtime/link.h"

class THIDoData {
public:
    void send(TData& data);

    TData Data;
    TLink dataIn;
    TLink dataOut;
};
