#include "elements/hub.h"

void THIHub::setCount(std::uint8_t count)
{
    stepOut.resize(count);
    count_ = count;
}

void THIHub::distribute(TData& data)
{
    // Index loop, not iterators: a receiver may reach this hub again.
    for (std::size_t i = 0; i < stepOut.size(); ++i)
        emitCopy(stepOut[i], data);
}
