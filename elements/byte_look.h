#pragma once
// Byte looks: how a hub learns which of its outputs have anything to do with a record that is a
// single one-byte text. A receiver whose answer to such a record follows from that byte, its
// settings and its links alone declares a byte look beside its point routine:
//
//     template <> struct ByteLookFor<&THIStrMask::check> { static constexpr auto look = &THIStrMask::actsOnByte; };
//
// and is listed in byte_look.cpp. A hub asks the looks of its outputs about all 256 bytes when its
// links are sealed, and later hands a one-byte text only to the outputs its table names: fifteen
// of the sixteen keys of a digit table have nothing to do with a digit. The look is asked nothing
// else, and an output it names gets the record through its point routine as any output does.

#include "runtime/link.h"

#include <cstddef>

template <auto Point>
struct ByteLookFor {
    static constexpr std::nullptr_t look = nullptr;
};

/// Whether the receiver behind a link may do anything with the one-byte text `byte`: false only
/// when it surely does nothing at all.
using ByteLook = bool (*)(const void* target, char byte);

/// The byte look of the link's point routine; null when it has none.
ByteLook byteLookOf(const TLink& link);

namespace byte_look_detail {
template <auto Point>
bool ask(const void* target, char byte)
{
    using C = typename link_detail::MemberOf<decltype(Point)>::Class;
    return (static_cast<const C*>(target)->*ByteLookFor<Point>::look)(byte);
}

struct Entry {
    PointRoutine point;
    ByteLook look;
};

template <auto Point>
constexpr Entry entry()
{
    return {pointRoutine<Point>, &ask<Point>};
}
} // namespace byte_look_detail
