#include "elements/copy.h"

#include <algorithm>
#include <string_view>

const TLink* THICopy::copy(TData& data)
{
    const Str text = readString(data, textIn, Str());
    if (text.empty())
        return nullptr;
    const std::int32_t position = readInteger(data, positionIn, Position);
    const std::int32_t count = readInteger(data, countIn, Count);

    // 64 bits: positions and counts are arbitrary 32-bit values and must not overflow here.
    const std::int64_t length = static_cast<std::int64_t>(text.size());
    std::int64_t first = Direction == 1 ? length - count - position + 2 : position;
    std::int64_t wanted = count;
    if (first <= 0) {
        // The part of the window that lies before the text is cut off, not shifted into it.
        wanted += first - 1;
        first = 1;
    }
    const std::int64_t last = std::min(first + wanted - 1, length);
    if (first > last)
        return forwardString(data, resultOut, Str());
    if (first == 1 && last == length)
        return forwardString(data, resultOut, text);
    const std::string_view piece = text.view().substr(static_cast<std::size_t>(first - 1),
                                                     static_cast<std::size_t>(last - first + 1));
    return forwardString(data, resultOut, Str(piece));
}
