/*
 * Holds its own copy of the last chain read by store; value first emits on readOut, then answers
 * that copy.
 */
#include "runtime/event_from_data.h"

void THIEventFromData::store(TData& data)
{
    TData local;
    readData(data, valueIn, nullptr, local);
    freeChain(stored_);
    copyChain(stored_, local);
}

void THIEventFromData::value(TData& answer)
{
    emit(readOut, answer);
    answer = stored_;
}
