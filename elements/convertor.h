#pragma once
// THIConvertor: hexadecimal text to Integer (Mode 5) and Integer to hexadecimal text (Mode 6).

#include "runtime/link.h"

#include <cstdint>
#include <string_view>

class THIConvertor {
public:
    enum Modes : std::uint8_t { hexToInteger = 5, integerToHex = 6 };

    const TLink* convert(TData& data);

    std::uint8_t Mode = 0;
    std::int32_t Digits = 0; // integerToHex: the least number of digits, low four bits only
    TLink valueIn;
    TLink resultOut;
};

/// The value of the leading hexadecimal digits of `text`, wrapping modulo 2^32; 0 without any.
std::int32_t hexToInt32(std::string_view text);
