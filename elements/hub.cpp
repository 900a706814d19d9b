#include "elements/hub.h"

#include <bit>
#include <string_view>

void THIHub::setCount(std::uint8_t count)
{
    stepOut.resize(count);
    count_ = count;
}

const TLink* THIHub::distribute(TData& data)
{
    // A hub of one output (a join behind a table, a loop's head) only hands its record on: that
    // needs no frame, and most hubs reached per byte are such.
    if (stepOut.size() != 1)
        return distributeInOrder(data);
    if (stepOut.front().method && dispatchEnabled())
        return forwardRecord(data, stepOut.front());
    return nullptr;
}

const TLink* THIHub::distributeInOrder(TData& data)
{
    // The outputs are only set while the schema is built, so the walk may keep a pointer even when
    // a receiver reaches this hub again.
    if (stepOut.empty())
        return nullptr;
    const TLink* step = stepOut.data();
    const TLink* const last = step + stepOut.size() - 1;
    while (step != last) {
        if (!step->look) {
            emitCopy(*step, data);
            ++step;
        } else if (step->lookByByte && data.tag == tagString && !data.next && data.string.isOneByte()) {
            step = deliverByByte(step, last, data);
        } else {
            step = lookAndDeliver(step, last, data);
        }
    }
    // The last output takes the hub's own record, handed on as any action ends: it needs no copy,
    // and a loop that runs through hubs (a counter stepping through a text) does not grow the stack.
    // An earlier output may have closed the program, which stops all delivery.
    if (last->method && dispatchEnabled())
        return forwardRecord(data, *last);
    return nullptr;
}

void THIHub::deliverLooked(const LookStop& stop, const TData& data)
{
    emitCopy(stop.onward == &ownRecordNeeded ? *stop.step : *stop.onward, data);
}

// A receiver that can look first mostly answers that the record goes nowhere: then it needs no copy
// at all, and the look goes straight on to the next output that carries it. A look changes nothing,
// so it may run even after an output has closed the program: what it answers is delivered only
// while dispatch is on.
const TLink* THIHub::lookAndDeliver(const TLink* step, const TLink* end, const TData& data)
{
    const LookStop stop = step->look(step, end, data);
    if (!stop.onward)
        return stop.step;
    deliverLooked(stop, data);
    return stop.step + 1;
}

// A one-byte text reaches the outputs of step's run that have something to do with it, found in
// the run's table (fifteen of sixteen keys of a digit table have nothing to do); each is still
// asked what to do. Answers the output after the run.
const TLink* THIHub::deliverByByte(const TLink* step, const TLink* end, const TData& data)
{
    const TLink* const outputs = stepOut.data();
    const auto index = static_cast<std::size_t>(step - outputs);
    const ByteAnswers* run = byteAnswersAt(index);
    if (!run)
        return lookAndDeliver(step, end, data);
    const auto byte = static_cast<unsigned char>(data.string.view()[0]);
    std::uint64_t ahead = run->answering[byte] >> (index - run->first);
    const TLink* const runEnd = outputs + run->end;
    const std::uint64_t madeAt = link_detail::byteLookChanges;
    while (ahead) {
        const TLink* const found = step + std::countr_zero(ahead);
        const LookStop stop = found->look(found, found + 1, data);
        if (stop.onward) {
            deliverLooked(stop, data);
            // A receiver that changed a setting some look reads has made these bits stale: the walk
            // goes on by a table made anew.
            if (link_detail::byteLookChanges != madeAt)
                return found + 1;
        }
        ahead &= ahead - 1;
    }
    return runEnd;
}

const THIHub::ByteAnswers* THIHub::byteAnswersAt(std::size_t index)
{
    if (byteAnswersMadeAt_ != link_detail::byteLookChanges || byteAnswersOutputs_ != stepOut.size())
        makeByteAnswers();
    for (const ByteAnswers& run : byteAnswers_)
        if (index >= run.first && index < run.end)
            return &run;
    return nullptr;
}

void THIHub::makeByteAnswers()
{
    byteAnswers_.clear();
    // Runs end before the last output, which takes the hub's own record.
    const std::size_t looked = stepOut.empty() ? 0 : stepOut.size() - 1;
    for (std::size_t i = 0; i < looked;) {
        if (!stepOut[i].lookByByte) {
            ++i;
            continue;
        }
        ByteAnswers run{i, i, {}};
        while (run.end < looked && run.end - run.first < 64 && stepOut[run.end].lookByByte)
            ++run.end;
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const TData probe = stringData(Str(std::string_view(&c, 1)));
            for (std::size_t k = run.first; k < run.end; ++k) {
                const TLink* const output = &stepOut[k];
                if (output->look(output, output + 1, probe).onward)
                    run.answering[byte] |= std::uint64_t{1} << (k - run.first);
            }
        }
        byteAnswers_.push_back(run);
        i = run.end;
    }
    byteAnswersMadeAt_ = link_detail::byteLookChanges;
    byteAnswersOutputs_ = stepOut.size();
}
