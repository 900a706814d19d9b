#pragma once
// THIFormatStr: fills the numbered placeholders %1..%Count of Mask with its argument texts.

#include "runtime/link.h"

#include <cstdint>
#include <string>
#include <vector>

class THIFormatStr {
public:
    /// Resizes argIn to `count` entries (new ones unconnected) and stores the count.
    void setCount(std::int32_t count);
    std::int32_t count() const { return count_; }

    void format(TData& data);
    void result(TData& answer);

    Str Mask;
    std::vector<TLink> argIn; // argIn[i - 1] serves placeholder %i
    TLink resultOut;

private:
    std::int32_t count_ = 0;
    Str result_;
    // The text of a format still in progress, so that a pull of `result` made by an argument
    // link sees it as far as it has been built.
    const std::string* building_ = nullptr;
    std::string marked_; // an argument behind its mark; kept to reuse its buffer
};
