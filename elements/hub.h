#pragma once
// THIHub: turns one event into an ordered sequence; output i's whole chain ends before i+1.

#include "runtime/sealing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class THIHub : public Sealable {
public:
    void setCount(std::uint8_t count);
    std::uint8_t count() const { return count_; }

    const TLink* distribute(TData& data);

    std::vector<TLink> stepOut;

    /// Works out, for each run of outputs with a byte look, which of them a one-byte text concerns.
    void seal() override;
    void forget() override { byteRuns_.clear(); }

private:
    // A run of at most 64 outputs whose receivers have a byte look (the keys of a digit table): for
    // each byte, one bit for each output of the run that may act on it. A conversion takes 45.3 M
    // instructions with these tables and 77.7 M when every key is offered every digit.
    struct ByteRun {
        std::size_t first; // the index of the run's first output
        std::size_t end;   // one past its last
        std::array<std::uint64_t, 256> concerned;
    };

    /// Hands a one-byte text to the outputs of the run from `first` that it concerns, up to the
    /// hub's last output; answers the index of the output to go on with (the last one, when the
    /// text concerns it), past the end when none is left.
    std::size_t deliverByByte(std::size_t first, const TData& data);
    const ByteRun* runFrom(std::size_t first) const;

    std::uint8_t count_ = 0;
    std::vector<ByteRun> byteRuns_;
};
