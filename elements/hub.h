#pragma once
// THIHub: turns one event into an ordered sequence; output i's whole chain ends before i+1.

#include "runtime/link.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class THIHub {
public:
    void setCount(std::uint8_t count);
    std::uint8_t count() const { return count_; }

    const TLink* distribute(TData& data);

    std::vector<TLink> stepOut;

private:
    // A run of outputs, at most 64, whose looks answer a one-byte text by its byte (the keys of a
    // digit table): for each byte, which of them have something to do, one bit each.
    struct ByteAnswers {
        std::size_t first; // the index of the run's first output
        std::size_t end;   // one past its last
        std::array<std::uint64_t, 256> answering;
    };

    // Out of line, so that a hub of one output needs no stack frame and saves no register.
    [[gnu::noinline]] const TLink* distributeInOrder(TData& data);
    /// Gives a private copy of the record to the output a look answered.
    void deliverLooked(const LookStop& stop, const TData& data);
    /// Asks the looks from `step` on and delivers to the first output with something to do;
    /// answers the output to go on with.
    const TLink* lookAndDeliver(const TLink* step, const TLink* end, const TData& data);
    /// Delivers a one-byte text to the outputs of step's run that have something to do with it;
    /// answers the output to go on with.
    const TLink* deliverByByte(const TLink* step, const TLink* end, const TData& data);
    /// The run that holds output `index`, the tables made first when settings changed; null when
    /// that output does not look by byte.
    const ByteAnswers* byteAnswersAt(std::size_t index);
    void makeByteAnswers();

    std::uint8_t count_ = 0;
    std::vector<ByteAnswers> byteAnswers_;
    // What the tables were made for: the count of setting changes and the number of outputs.
    std::uint64_t byteAnswersMadeAt_ = 0;
    std::size_t byteAnswersOutputs_ = 0;
};
