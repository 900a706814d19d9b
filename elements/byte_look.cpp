#include "elements/byte_look.h"

#include "elements/str_mask.h"

#include <array>

namespace {
// Every point routine that has a byte look.
constexpr std::array byteLooks = {
    byte_look_detail::entry<&THIStrMask::check>(),
};
} // namespace

ByteLook byteLookOf(const TLink& link)
{
    for (const byte_look_detail::Entry& known : byteLooks)
        if (link.method == known.point)
            return known.look;
    return nullptr;
}
