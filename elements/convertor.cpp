#include "elements/convertor.h"

#include <array>
#include <string_view>

namespace {
// The value of each byte as a hexadecimal digit, 0xFF for a byte that is none: a table, not a
// chain of range tests, as the digits of a dump come in no predictable order.
constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(0xFF);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
    return values;
}();
} // namespace

std::int32_t hexToInt32(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char ch : text) {
        const std::uint8_t digit = hexDigitValues[static_cast<unsigned char>(ch)];
        if (digit == 0xFF)
            break;
        value = value * 16u + digit;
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
