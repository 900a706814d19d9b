#include "elements/replace.h"

#include <string>
#include <utility>

namespace {

bool notSkipped(void* context, int)
{
    return readIntegerFrom(*static_cast<const TLink*>(context)) == 0;
}

} // namespace

void THIReplace::replace(TData& data)
{
    Str text = readString(data, textIn, Str());
    const Str pattern = readString(data, patternIn, Pattern);
    const Str replacement = readString(data, replacementIn, Replacement);

    // A text without the pattern is handed on as it is, shared rather than copied.
    if (!pattern.empty() && text.view().find(pattern.view()) != std::string_view::npos) {
        std::string work(text.view());
        replaceAll(work, pattern, replacement, notSkipped, &skipIn);
        text = Str(std::move(work));
    }
    forwardString(data, resultOut, std::move(text));
}
