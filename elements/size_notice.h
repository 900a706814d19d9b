#pragma once
// THISizeNotice: a notice when a stream is not of the expected size, nothing when it is.

#include "runtime/link.h"

#include <cstdint>
#include <string>

class THISizeNotice {
public:
    /// Emits ShortText or LongText, with every "%1" replaced by the stream's size in decimal, when
    /// the size is below or above Expected; the empty text when it matches. No stream, nothing.
    const TLink* check(TData& data);

    std::uint64_t Expected = 0;
    std::string ShortText;
    std::string LongText;
    TLink sourceIn;
    TLink noticeOut;
};
