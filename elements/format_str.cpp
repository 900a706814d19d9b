#include "elements/format_str.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

// Marks that keep texts apart while placeholders are filled: "%%" waits as percentMark until the
// end, and valueMark stands in front of every inserted value, so a value that begins with a digit
// never looks like the tail of a placeholder written just before it.
constexpr char percentMark = '\0';
constexpr char valueMark = '\1';

struct PlaceholderEnd {
    const std::string* text;
    std::size_t patternLength;
};

// "%1" must not be taken for the start of "%12": the occurrence counts only when no digit follows.
bool notFollowedByDigit(void* context, int position)
{
    const auto& end = *static_cast<const PlaceholderEnd*>(context);
    const std::size_t after = static_cast<std::size_t>(position - 1) + end.patternLength;
    if (after >= end.text->size())
        return true;
    const char c = (*end.text)[after];
    return c < '0' || c > '9';
}

} // namespace

void THIFormatStr::setCount(std::int32_t count)
{
    argIn.resize(static_cast<std::size_t>(std::max(count, 0)));
    count_ = count;
}

void THIFormatStr::format(TData& data)
{
    std::string text;
    // Room for the usual short arguments, so that the text is allocated once.
    text.reserve(Mask.size() + 64);
    text = Mask.view();
    const std::string* outer = std::exchange(building_, &text);
    replaceAll(text, "%%", std::string_view(&percentMark, 1));

    for (std::size_t i = 1; i <= argIn.size(); ++i) {
        char pattern[24] = {'%'};
        const char* end = std::to_chars(pattern + 1, pattern + sizeof pattern, i).ptr;
        const std::string_view placeholder(pattern, static_cast<std::size_t>(end - pattern));

        const Str value = readString(data, argIn[i - 1], Str());
        // A nested format can only run inside readString, so the shared buffer is free here.
        marked_.assign(1, valueMark);
        marked_ += value.view();
        PlaceholderEnd context{&text, placeholder.size()};
        replaceAll(text, placeholder, marked_, notFollowedByDigit, &context);
    }
    std::erase(text, valueMark);
    std::replace(text.begin(), text.end(), percentMark, '%');

    building_ = outer;
    result_ = Str(std::move(text));
    forwardString(data, resultOut, result_);
}

void THIFormatStr::result(TData& answer)
{
    makeString(answer, building_ ? Str(*building_) : result_);
}
