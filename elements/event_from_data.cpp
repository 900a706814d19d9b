#include "elements/event_from_data.h"

void THIEventFromData::store(TData& data)
{
    // A single value arriving, the usual store, is kept as it is: there is no chain to copy, and a
    // record without a chain never lies in the stored chain, so that chain may go first. 0.53 M of
    // 48.9 M instructions a conversion (1.1 %) against reading and copying it as a chain.
    if (!valueIn.method && !data.next) {
        freeChain(stored_);
        stored_ = data;
        makeNull(data);
        return;
    }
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
