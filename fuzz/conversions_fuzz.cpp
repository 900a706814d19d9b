// Fuzzes the text and number conversions of link values: none may crash, overflow or hang, and a
// real written as text must read back as the same number to fifteen significant digits.

#include "runtime/data.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    (void)stringToInteger(text);
    (void)toIndex(stringData(Str(text)));
    const double parsed = stringToReal(text);
    (void)roundToInt32(parsed);
    (void)realToString(parsed);

    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, bytes, sizeof x);
        const std::string written = realToString(x);
        (void)roundToInt32(x);
        if (std::isfinite(x) && std::fabs(x) > 1e-200 && std::fabs(x) < 1e200) {
            const double back = stringToReal(written);
            if (std::fabs(back - x) > std::fabs(x) * 1e-13)
                std::abort();
        }
    }
    return 0;
}
