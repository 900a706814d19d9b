#include "elements/convertor.h"

#include "base/text.h"

#include <algorithm>
#include <bit>
#include <string_view>

std::int32_t hexToInt32(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char ch : text) {
        const int digit = hexDigitValue(ch);
        if (digit < 0)
            break;
        value = value * 16u + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

namespace {
constexpr char hexDigits[] = "0123456789ABCDEF";
} // namespace

const TLink* THIConvertor::convert(TData& data)
{
    if (Mode == hexToInteger) {
        const Str text = readString(data, valueIn, Str());
        return forwardInteger(data, resultOut, hexToInt32(text));
    }
    if (Mode == integerToHex) {
        const std::uint64_t value = static_cast<std::uint32_t>(readInteger(data, valueIn, 0));
        // As many digits as the value needs, padded with zeros to Digits (cut to four bits).
        const int wanted = std::max(Digits & 0x0F, value ? static_cast<int>(std::bit_width(value) + 3) / 4 : 1);
        char text[15];
        for (int i = 0; i < wanted; ++i)
            text[wanted - 1 - i] = hexDigits[(value >> (4 * i)) & 0x0F];
        return forwardString(data, resultOut, Str(std::string_view(text, static_cast<std::size_t>(wanted))));
    }
    // No schema uses another mode; the record is left as it came and nothing is emitted.
    return nullptr;
}
