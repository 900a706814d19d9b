#pragma once
// TData: the value on every link, with its constructors, conversions and chains.

#include "base/text.h"

#include <cstdint>
#include <utility>

class Stream;
struct TLink;
struct TData;

enum Tag : std::uint8_t {
    tagNull = 0, tagInteger = 1, tagString = 2, tagData = 3, tagCombo = 4, tagStrList = 5,
    tagIcon = 6, tagReal = 7, tagColor = 8, tagScript = 9, tagStream = 10, tagBitmap = 11,
    tagWave = 12, tagArray = 13, tagComboEx = 14, tagFont = 15, tagMatrix = 16, tagJpeg = 17,
    tagMenu = 18, tagCode = 19, tagObject = 20, tagType = 21, tagBreak = 22,
};

namespace data_detail {
/// Every field but the text: plain values, copied as one block.
struct Scalars {
    std::uint8_t tag = tagNull;
    std::int32_t integer = 0;
    // A record holds a real or a stream, never both: the tag says which, and only that one is read.
    union {
        double real = 0.0;
        Stream* stream;
    };
    TData* next = nullptr;
};
} // namespace data_detail

/// The record on every link. It is copied at every hub output, so the plain fields form one block
/// that a copy moves in a few wide moves, padding and all, instead of field by field.
struct TData : data_detail::Scalars {
    Str string;
};

// Inline: each is a few stores, done on almost every value that crosses a link.
inline void makeNull(TData& d)
{
    d.tag = tagNull;
    d.next = nullptr;
}
inline void makeInteger(TData& d, std::int32_t n)
{
    makeNull(d);
    d.tag = tagInteger;
    d.integer = n;
}
inline void makeString(TData& d, Str s)
{
    makeNull(d);
    d.tag = tagString;
    d.string = std::move(s);
}
inline void makeReal(TData& d, double x)
{
    makeNull(d);
    d.tag = tagReal;
    d.real = x;
}
void makeStream(TData& d, Stream* s);

TData nullData();
TData integerData(std::int32_t n);
TData stringData(Str s);
TData realData(double x);

Str toString(const TData& d);
std::int32_t toInteger(const TData& d);
double toReal(const TData& d);
std::int32_t toIndex(const TData& d);
Stream* toStream(const TData& d);
bool isTrue(const TData& d);

// The conversion rules on their own, for elements that convert texts directly.
double stringToReal(std::string_view s);
std::string realToString(double x);
/// Round to nearest, ties to even, and keep the low 32 bits.
std::int32_t roundToInt32(double x);

namespace data_detail {
void freeRecords(TData* record);
}
/// Releases every record behind `d` and clears d.next. Most values have none, so that test is inline.
inline void freeChain(TData& d)
{
    if (TData* record = d.next) {
        d.next = nullptr;
        data_detail::freeRecords(record);
    }
}
/// Makes `destination` an independent copy of the chain that starts at `source`.
void copyChain(TData& destination, const TData& source);
