#include "elements/convertor.h"

#include "base/text.h"

#include <algorithm>
#include <array>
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

/// "00" to "FF", the first digit in the low byte.
constexpr std::array<std::uint16_t, 256> hexPairs = [] {
    std::array<std::uint16_t, 256> pairs{};
    for (unsigned i = 0; i < 256; ++i)
        pairs[i] = static_cast<std::uint16_t>(hexDigits[i >> 4] | hexDigits[i & 15] << 8);
    return pairs;
}();
} // namespace

std::uint64_t shortHexDigits(std::uint64_t value, int wanted)
{
    // Six digits by three pairs, most significant first in the low byte; the wanted ones are the last.
    const std::uint64_t digits = hexPairs[(value >> 16) & 0xFF] | hexPairs[(value >> 8) & 0xFF] << 16
        | std::uint64_t{hexPairs[value & 0xFF]} << 32;
    return digits >> (8 * (6 - wanted));
}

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
        if (static_cast<std::size_t>(wanted) <= Str::shortCapacity) {
            // The usual few digits (a checksum's two) are put together in the word itself.
            return forwardString(data, resultOut,
                                 Str::fromShortBytes(shortHexDigits(value, wanted), static_cast<std::size_t>(wanted)));
        }
        char text[15];
        for (int i = 0; i < wanted; ++i)
            text[wanted - 1 - i] = hexDigits[(value >> (4 * i)) & 0x0F];
        return forwardString(data, resultOut, Str(std::string_view(text, static_cast<std::size_t>(wanted))));
    }
    // No schema uses another mode; the record is left as it came and nothing is emitted.
    return nullptr;
}
