#include "elements/do_data.h"

void THIDoData::send(TData& data)
{
    if (!dataIn.method && Data.tag != tagNull) {
        // The usual wiring: the Data property alone is sent, in the caller's record.
        data = Data;
        data.next = nullptr;
        data.forward = &dataOut;
        return;
    }
    sendInGeneral(data);
}

void THIDoData::sendInGeneral(TData& data)
{
    makeNull(data);
    TData result;
    readItem(data, dataIn, &Data, result);
    forwardCopy(data, dataOut, result);
}
