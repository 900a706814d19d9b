#pragma once
// THIEventFromData: a read of its value first fires readOut, then answers the stored value.

#include "runtime/link.h"

class THIEventFromData {
public:
    THIEventFromData() = default;
    THIEventFromData(const THIEventFromData&) = delete;
    THIEventFromData& operator=(const THIEventFromData&) = delete;
    ~THIEventFromData() { freeChain(stored_); }

    void store(TData& data);
    void value(TData& answer);

    TLink valueIn;
    TLink readOut;

private:
    TData stored_;
};
