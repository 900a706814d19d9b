// Fuzzes the mask matcher with bounded masks: no crash, no runaway, and a mask made of the text
// itself always matches it.

#include "elements/str_mask.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    // The backtracking is exponential in the number of "*": keep the mask short.
    const std::size_t maskLength = std::min<std::size_t>(bytes[0] % 16, size - 1);
    const std::string_view mask = input.substr(1, maskLength);
    const std::string_view text = input.substr(1 + maskLength);
    (void)matchesMask(text, mask);

    std::string literal(text);
    std::erase_if(literal, [](char c) { return c == '#' || c == '?' || c == '*' || c == '\0'; });
    if (!matchesMask(literal, literal))
        std::abort();
    if (!matchesMask(text, "*"))
        std::abort();
    return 0;
}
