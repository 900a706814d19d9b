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

void THIConvertor::convert(TData& data)
{
    if (Mode == hexToInteger) {
        const Str text = readString(data, valueIn, Str());
        forwardInteger(data, resultOut, hexToInt32(text));
        return;
    }
    if (Mode == integerToHex) {
        auto value = static_cast<std::uint32_t>(readInteger(data, valueIn, 0));
        const int digits = Digits & 0x0F;
        // The usual few digits (a checksum's two) are put together in the word itself.
        const int significant = value ? (std::bit_width(value) + 3) / 4 : 1;
        const int wanted = std::max(digits, significant);
        if (static_cast<std::size_t>(wanted) <= Str::shortCapacity) {
            std::uint64_t text = 0;
            for (int i = 0; i < wanted; ++i) {
                const auto digit = static_cast<unsigned char>("0123456789ABCDEF"[(value >> (4 * i)) & 0x0F]);
                text |= std::uint64_t{digit} << (8 * (wanted - 1 - i));
            }
            forwardString(data, resultOut, Str::fromShortBytes(text, static_cast<std::size_t>(wanted)));
            return;
        }
        char buffer[16];
        char* start = buffer + sizeof buffer;
        do {
            *--start = "0123456789ABCDEF"[value & 0x0F];
            value >>= 4;
        } while (value != 0);
        while (buffer + sizeof buffer - start < digits)
            *--start = '0';
        const auto length = static_cast<std::size_t>(buffer + sizeof buffer - start);
        forwardString(data, resultOut, Str(std::string_view(start, length)));
    }
    // No schema uses another mode; the record is left as it came and nothing is emitted.
}
