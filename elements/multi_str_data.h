#pragma once
// THIMultiStrData: cuts a text at a delimiter into Count pieces, after dropping Skip pieces.

#include "runtime/link.h"

#include <cstdint>
#include <string>
#include <vector>

class THIMultiStrData {
public:
    void setCount(std::uint8_t count);
    std::uint8_t count() const { return count_; }

    const TLink* split(TData& data);

    std::string Delimiter;
    std::int32_t Skip = 0;
    TLink textIn;
    TLink wholeOut;
    std::vector<TLink> partOut; // partOut[i - 1] is piece i

private:
    std::string cutPiece();

    std::uint8_t count_ = 0;
    std::string work_;
};
