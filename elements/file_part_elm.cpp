#include "elements/file_part_elm.h"

const TLink* THIFilePartElm::extract(TData& data)
{
    const Str path = readString(data, pathIn, Str());
    if (path.empty())
        return nullptr;
    // Only "/" separates folders here: "\" and ":" are ordinary characters of a file name, so a
    // dump named "unit 12:30.eep" keeps its whole name (and its own output name).
    const std::string_view text = path.view();
    const std::size_t cut = text.find_last_of('/');
    if (cut == std::string_view::npos)
        return forwardString(data, partOut, path);
    return forwardString(data, partOut, Str(text.substr(cut + 1)));
}
