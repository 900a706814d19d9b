/*
 * Forwards the text with the pattern replaced, the pattern and replacement read from their links
 * with Pattern and Replacement as defaults.
 */
#include "elements/replace.h"

#include <string>
#include <utility>

namespace {

bool notSkipped(void* context, int)
{
    // Asked once per occurrence with skipIn as context; zero lets that occurrence be replaced.
    return readIntegerFrom(*static_cast<const TLink*>(context)) == 0;
}

} // namespace

const TLink* THIReplace::replace(TData& data)
{
    std::string text(readString(data, textIn, Str()).view());
    const Str pattern = readString(data, patternIn, Pattern);
    const Str replacement = readString(data, replacementIn, Replacement);
    replaceAll(text, pattern, replacement, notSkipped, &skipIn);
    return forwardString(data, resultOut, Str(std::move(text)));
}
