#include "elements/do_data.h"

const TLink* THIDoData::send(TData& data)
{
    // The usual wiring: the Data property alone is sent, in the caller's record. 1.0 M of 54 M
    // instructions a conversion (1.9 %) against reading it through readItem.
    if (!dataIn.method && Data.tag != tagNull) {
        data = Data;
        data.next = nullptr;
        return &dataOut;
    }
    makeNull(data);
    TData result;
    readItem(data, dataIn, &Data, result);
    return forwardCopy(data, dataOut, result);
}
