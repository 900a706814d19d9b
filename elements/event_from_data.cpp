#include "elements/event_from_data.h"

void THIEventFromData::store(TData& data)
{
    TData local;
    readData(data, valueIn, nullptr, local);
    // Copy before freeing: the value may still lie in the old chain (a read answer stored back).
    TData fresh;
    copyChain(fresh, local);
    freeChain(stored_);
    stored_ = fresh;
}

void THIEventFromData::value(TData& answer)
{
    emit(readOut, answer);
    answer = stored_;
}
