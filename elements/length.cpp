/*
 * Measures a text in bytes, keeps the count for later reads, and emits it.
 */
#include "elements/length.h"

void THILength::measure(TData& data)
{
    const Str text = readString(data, textIn, Str());
    length_ = static_cast<std::int32_t>(text.size());
    emitInteger(lengthOut, length_);
}
