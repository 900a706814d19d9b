#include "elements/counter.h"

const TLink* THICounter::next(TData& data)
{
    // The step is taken in 64 bits, so that a count pushed beyond the 32-bit range still counts
    // as beyond its bound and wraps instead of turning up at the far end of the range.
    if (Direction == 0) {
        const std::int64_t stepped = std::int64_t{Default} + Step;
        Default = stepped > Max ? Min : static_cast<std::int32_t>(stepped);
    } else {
        const std::int64_t stepped = std::int64_t{Default} - Step;
        Default = stepped < Min ? Max : static_cast<std::int32_t>(stepped);
    }
    return forwardInteger(data, countOut, Default);
}

void THICounter::reset(TData&) { Default = Direction == 0 ? Min : Max; }
