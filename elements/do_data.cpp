#include "elements/do_data.h"

const TLink* THIDoData::send(TData& data)
{
    if (!dataIn.method && Data.tag != tagNull) {
        // The usual wiring: the Data property alone is sent, in the caller's record.
        data = Data;
        data.next = nullptr;
        return &dataOut;
    }
    return sendInGeneral(data);
}

const TLink* THIDoData::sendInGeneral(TData& data)
{
    makeNull(data);
    TData result;
    readItem(data, dataIn, &Data, result);
    return forwardCopy(data, dataOut, result);
}
