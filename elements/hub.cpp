#include "elements/hub.h"

void THIHub::setCount(std::uint8_t count)
{
    stepOut.resize(count);
    count_ = count;
}

void THIHub::distribute(TData& data)
{
    // A hub of one output (a join behind a table, a loop's head) only hands its record on: that
    // needs no frame, and most hubs reached per byte are such.
    if (stepOut.size() != 1) {
        distributeInOrder(data);
        return;
    }
    if (stepOut.front().method && dispatchEnabled())
        forwardRecord(data, stepOut.front());
}

void THIHub::distributeInOrder(TData& data)
{
    // The outputs are only set while the schema is built, so the walk may keep a pointer even when
    // a receiver reaches this hub again.
    if (stepOut.empty())
        return;
    const TLink* step = stepOut.data();
    const TLink* const last = step + stepOut.size() - 1;
    while (step != last) {
        // A receiver that can look first mostly answers that the record goes nowhere (fifteen of
        // sixteen keys of a digit table): then it needs no copy at all, and the look goes straight
        // on to the next output that carries it. A look changes nothing, so it may run even after
        // an output has closed the program: what it answers is delivered only while dispatch is on.
        if (step->look) {
            const LookStop stop = step->look(step, last, data);
            step = stop.step;
            if (!stop.onward)
                continue;
            emitCopy(stop.onward == &ownRecordNeeded ? *step : *stop.onward, data);
        } else {
            emitCopy(*step, data);
        }
        ++step;
    }
    // The last output takes the hub's own record, handed on as any action ends: it needs no copy,
    // and a loop that runs through hubs (a counter stepping through a text) does not grow the stack.
    // An earlier output may have closed the program, which stops all delivery.
    if (last->method && dispatchEnabled())
        forwardRecord(data, *last);
}
