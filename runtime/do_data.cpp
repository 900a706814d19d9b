/*
 * Clears the incoming value, then reads an item and forwards it.
 */
#include "runtime/do_data.h"

void THIDoData::send(TData& data)
{
    makeNull(data);
    TData result;
    readItem(data, dataIn, &Data, result);
    forwardCopy(data, dataOut, result);
}
