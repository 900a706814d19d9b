#pragma once
// THIDoData: emits the value of its data input, else its Data property.

#include "runtime/link.h"

class THIDoData {
public:
    const TLink* send(TData& data);

    TData Data;
    TLink dataIn;
    TLink dataOut;

private:
    // Out of line, so that the usual send needs no stack frame and saves no register.
    [[gnu::noinline]] const TLink* sendInGeneral(TData& data);
};
