#include "ui/platform/line_list.h"

void LineList::setText(std::string_view text)
{
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            lines_.emplace_back(text.substr(start));
            return;
        }
        lines_.emplace_back(text.substr(start, cr - start));
        start = cr + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
}

std::string LineList::text() const
{
    std::size_t size = 0;
    for (const auto& line : lines_)
        size += line.size() + 2;
    std::string joined;
    joined.reserve(size);
    for (const auto& line : lines_) {
        joined += line;
        joined += "\r\n";
    }
    return joined;
}

std::string joinedLines(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size() + 2);
    bool lastLineEmpty = true; // also when there is no line at all: nothing to take back
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        const std::string_view line = text.substr(start, cr == std::string_view::npos ? cr : cr - start);
        joined += line;
        joined += "\r\n";
        lastLineEmpty = line.empty();
        if (cr == std::string_view::npos)
            break;
        start = cr + 1;
        if (start < text.size() && text[start] == '\n')
            ++start;
    }
    if (!lastLineEmpty)
        joined.resize(joined.size() - 2);
    return joined;
}

namespace {
// Whether every CR of `text` has an LF right behind it.
bool everyCrHasLf(std::string_view text)
{
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 2))
        if (cr + 1 == text.size() || text[cr + 1] != '\n')
            return false;
    return true;
}
} // namespace

Str joinedStoredLines(const Str& text)
{
    const std::string_view view = text.view();
    if (!everyCrHasLf(view))
        return Str(joinedLines(view));
    // Then joining changes nothing but a final line break behind a line that is not empty, which it
    // drops: a record set read back whole is shared, and one that ends in a line break is copied
    // once, not line by line.
    if (!view.ends_with("\r\n") || view.size() == 2 || view.ends_with("\r\n\r\n"))
        return text;
    return Str(view.substr(0, view.size() - 2));
}
