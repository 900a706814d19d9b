#include "elements/event_from_data.h"

#include <utility>

void THIEventFromData::store(TData& data)
{
    if (!valueIn.method && !data.next) {
        // A single incoming value is kept as it is; there is no chain to copy. A record without a
        // chain never lies in the stored chain, so that chain may go first.
        freeChain(stored_);
        stored_ = data;
        makeNull(data);
        return;
    }
    storeInGeneral(data);
}

void THIEventFromData::storeInGeneral(TData& data)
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
    if (readOut.method) {
        valueAfterReadOut(answer);
        return;
    }
    answer = stored_;
}

void THIEventFromData::valueAfterReadOut(TData& answer)
{
    emit(readOut, answer);
    answer = stored_;
}
