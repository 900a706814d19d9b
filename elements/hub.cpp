#include "elements/hub.h"

#include "elements/byte_look.h"

#include <bit>

void THIHub::setCount(std::uint8_t count)
{
    stepOut.resize(count);
    count_ = count;
    derivedSettingChanged();
}

const TLink* THIHub::distribute(TData& data)
{
    const bool byByte = !byteRuns_.empty() && data.tag == tagString && !data.next && data.string.isOneByte()
        && linksSealed();
    // By index, not by pointer: a receiver may change this hub's outputs while it runs.
    std::size_t i = 0;
    while (i + 1 < stepOut.size()) {
        if (byByte && runFrom(i)) {
            i = deliverByByte(i, data);
        } else {
            emitCopy(stepOut[i], data);
            ++i;
        }
    }
    // No output left, or a last one that has nothing to do with the byte.
    if (i >= stepOut.size())
        return nullptr;
    // The last output takes the hub's own record, handed on as any action ends: it needs no copy,
    // and a loop that runs through hubs (a counter stepping through a text) does not grow the stack.
    // An earlier output may have closed the program, which stops all delivery.
    const TLink& last = stepOut[i];
    if (last.method && dispatchEnabled())
        return forwardRecord(data, last);
    return nullptr;
}

std::size_t THIHub::deliverByByte(std::size_t first, const TData& data)
{
    const auto byte = static_cast<unsigned char>(data.string.view()[0]);
    std::size_t next = first;
    // The run is found again after each delivery: a receiver that changed a link or a setting has
    // had the tables worked out anew.
    while (const ByteRun* run = runFrom(first)) {
        // A run cut short by a delivery ends before the outputs already walked: never go back.
        if (next >= run->end)
            return next;
        const std::uint64_t ahead = run->concerned[byte] >> (next - run->first);
        if (!ahead)
            return run->end;
        next += static_cast<std::size_t>(std::countr_zero(ahead));
        // The last output is delivered by distribute, with the hub's own record; an index past it
        // (which tables worked out for these very outputs never give) falls back on it too.
        if (next + 1 >= stepOut.size())
            return stepOut.empty() ? 0 : stepOut.size() - 1;
        emitCopy(stepOut[next], data);
        ++next;
    }
    return next;
}

const THIHub::ByteRun* THIHub::runFrom(std::size_t first) const
{
    for (const ByteRun& run : byteRuns_)
        if (run.first == first)
            return &run;
    return nullptr;
}

void THIHub::seal()
{
    byteRuns_.clear();
    const std::size_t looked = stepOut.size();
    for (std::size_t i = 0; i < looked;) {
        if (!byteLookOf(stepOut[i])) {
            ++i;
            continue;
        }
        ByteRun run{i, i, {}};
        while (run.end < looked && run.end - run.first < 64 && byteLookOf(stepOut[run.end]))
            ++run.end;
        for (std::size_t k = run.first; k < run.end; ++k) {
            const ByteLook look = byteLookOf(stepOut[k]);
            for (unsigned byte = 0; byte < 256; ++byte)
                if (look(stepOut[k].target, static_cast<char>(byte)))
                    run.concerned[byte] |= std::uint64_t{1} << (k - run.first);
        }
        byteRuns_.push_back(run);
        i = run.end;
    }
}
