#include "elements/hub.h"

void THIHub::setCount(std::uint8_t count)
{
    stepOut.resize(count);
    count_ = count;
}

void THIHub::distribute(TData& data)
{
    // The outputs are only set while the schema is built, so the walk may keep a pointer even when
    // a receiver reaches this hub again.
    if (stepOut.empty())
        return;
    const TLink* step = stepOut.data();
    const TLink* const last = step + stepOut.size() - 1;
    for (; step != last; ++step) {
        // A receiver that can look first mostly answers that the record goes nowhere (fifteen of
        // sixteen keys of a digit table): then it needs no copy at all. A look changes nothing, so
        // it may run even after an output has closed the program: what it answers is delivered
        // only while dispatch is on.
        if (step->look) {
            const TLink* onward = step->look(step->target, data, step->index);
            if (!onward)
                continue;
            if (onward != &ownRecordNeeded) {
                emitCopy(*onward, data);
                continue;
            }
        }
        emitCopy(*step, data);
    }
    // The last output takes the hub's own record, handed on as any action ends: it needs no copy,
    // and a loop that runs through hubs (a counter stepping through a text) does not grow the stack.
    // An earlier output may have closed the program, which stops all delivery.
    if (last->method && dispatchEnabled())
        forwardRecord(data, *last);
}
