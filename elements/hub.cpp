#include "elements/hub.h"

#include <bit>
#include <string_view>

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
    // The hub's own record reaches only its last output, so it stays as it is while the loop runs.
    const bool oneByteText = data.tag == tagString && !data.next && data.string.isOneByte();
    while (step != last) {
        // A receiver that can look first mostly answers that the record goes nowhere (fifteen of
        // sixteen keys of a digit table): then it needs no copy at all, and the look goes straight
        // on to the next output that carries it. A look changes nothing, so it may run even after
        // an output has closed the program: what it answers is delivered only while dispatch is on.
        if (step->look) {
            const LookStop stop = oneByteText && step->lookByByte ? lookUpByte(step, last, data)
                                                                  : step->look(step, last, data);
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

// The look of the first output from `step` on that has something to do with the one-byte text,
// found in the table of its run: the outputs before it would answer nowhere.
LookStop THIHub::lookUpByte(const TLink* step, const TLink* end, const TData& data)
{
    const TLink* const outputs = stepOut.data();
    const auto index = static_cast<std::size_t>(step - outputs);
    const ByteAnswers* run = byteAnswersAt(index);
    if (!run)
        return step->look(step, end, data);
    const auto byte = static_cast<unsigned char>(data.string.view()[0]);
    const std::uint64_t ahead = run->answering[byte] >> (index - run->first);
    if (!ahead)
        return {outputs + run->end, nullptr};
    const TLink* const found = step + std::countr_zero(ahead);
    return found->look(found, found + 1, data);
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
