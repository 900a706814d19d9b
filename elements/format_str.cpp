#include "elements/format_str.h"

#include <algorithm>
#include <charconv>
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void removeMarks(std::string& text)
{
    std::erase(text, valueMark);
    std::replace(text.begin(), text.end(), percentMark, '%');
}

// The argument texts of one format, read in order; the usual few stay on the stack.
class ArgumentTexts {
public:
    void push(Str text)
    {
        if (spilled_.empty() && size_ < inlineCount) {
            inline_[size_++] = std::move(text);
            return;
        }
        if (spilled_.empty())
            spilled_.assign(inline_, inline_ + inlineCount);
        spilled_.push_back(std::move(text));
        ++size_;
    }
    const Str* data() const { return spilled_.empty() ? inline_ : spilled_.data(); }
    std::size_t size() const { return size_; }

private:
    static constexpr std::size_t inlineCount = 4;
    Str inline_[inlineCount];
    std::vector<Str> spilled_;
    std::size_t size_ = 0;
};

} // namespace

std::string expandInPasses(std::string_view mask, const Str* values, std::size_t passes)
{
    std::string text(mask);
    replaceAll(text, "%%", std::string_view(&percentMark, 1));
    std::string marked;
    for (std::size_t i = 1; i <= passes; ++i) {
        char pattern[24] = {'%'};
        const char* end = std::to_chars(pattern + 1, pattern + sizeof pattern, i).ptr;
        const std::string_view placeholder(pattern, static_cast<std::size_t>(end - pattern));
        marked.assign(1, valueMark);
        marked += values[i - 1].view();
        PlaceholderEnd context{&text, placeholder.size()};
        replaceAll(text, placeholder, marked, notFollowedByDigit, &context);
    }
    return text;
}

std::string expandPlaceholders(std::string_view mask, const Str* values, std::size_t count)
{
    std::string text = expandInPasses(mask, values, count);
    removeMarks(text);
    return text;
}

bool expandsInOnePass(const Str* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        for (const char c : values[i].view())
            if (c == '%' || c == percentMark || c == valueMark)
                return false;
    return true;
}

void expandInOnePass(std::string& text, std::string_view mask, const Str* values, std::size_t count)
{
    text.clear();
    // Values hold no '%', so every placeholder a pass could find starts at a '%' of the mask that
    // "%%" left alone, and its digits are the mask's own: the run of digits after that '%' never
    // changes. Pass k fills it exactly when the whole run is k written without a leading zero.
    for (std::size_t at = 0; at < mask.size();) {
        // The plain run up to the next byte that means something, copied at once.
        std::size_t plain = at;
        while (plain < mask.size() && mask[plain] != '%' && mask[plain] != percentMark && mask[plain] != valueMark)
            ++plain;
        if (plain != at) {
            text.append(mask.data() + at, plain - at);
            at = plain;
        }
        if (at == mask.size())
            break;
        const char c = mask[at];
        if (c != '%') {
            if (c == percentMark)
                text += '%';
            ++at;
            continue;
        }
        if (at + 1 < mask.size() && mask[at + 1] == '%') {
            text += '%';
            at += 2;
            continue;
        }
        std::size_t digitsEnd = at + 1;
        std::size_t k = 0;
        while (digitsEnd < mask.size() && isDigit(mask[digitsEnd])) {
            if (k <= count)
                k = k * 10 + static_cast<std::size_t>(mask[digitsEnd] - '0');
            ++digitsEnd;
        }
        const bool leadingZero = digitsEnd > at + 1 && mask[at + 1] == '0';
        if (k >= 1 && k <= count && !leadingZero)
            text += values[k - 1].view();
        else
            text += mask.substr(at, digitsEnd - at);
        at = digitsEnd;
    }
}

std::string expandInOnePass(std::string_view mask, const Str* values, std::size_t count)
{
    std::string text;
    expandInOnePass(text, mask, values, count);
    return text;
}

void THIFormatStr::setCount(std::int32_t count)
{
    argIn.resize(static_cast<std::size_t>(std::max(count, 0)));
    count_ = count;
}

void THIFormatStr::format(TData& data)
{
    // Every argument is read first, in order; the passes read nothing, so filling them in
    // afterwards gives the same text.
    const Str mask = Mask;
    ArgumentTexts values;
    Progress progress{mask.view(), nullptr, 0};
    const Progress* outer = std::exchange(building_, &progress);
    for (std::size_t i = 0; i < argIn.size(); ++i) {
        values.push(readString(data, argIn[i], Str()));
        progress.values = values.data();
        progress.read = values.size();
    }
    building_ = outer;

    if (expandsInOnePass(values.data(), values.size())) {
        // Built in a buffer that keeps its capacity from format to format.
        expandInOnePass(text_, mask.view(), values.data(), values.size());
        result_ = Str(std::string_view(text_));
    } else
        result_ = Str(expandPlaceholders(mask.view(), values.data(), values.size()));
    forwardString(data, resultOut, result_);
}

void THIFormatStr::result(TData& answer)
{
    if (!building_) {
        makeString(answer, result_);
        return;
    }
    makeString(answer, Str(expandInPasses(building_->mask, building_->values, building_->read)));
}
