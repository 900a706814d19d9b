#include "elements/format_str.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// Marks that keep texts apart while placeholders are filled: "%%" waits as percentMark until the
// end, and valueMark stands in front of every inserted value, so a value that begins with a digit
// never looks like the tail of a placeholder written just before it.
constexpr char percentMark = '\0';
constexpr char valueMark = '\1';
// A byte of code 1 inside a value is no mark: a value is written into the marked text with its
// ones as escapeMark 'a' (and escapeMark itself as escapeMark 'b', in the mask too), so that
// removing the marks leaves every byte of the value, down to a file name's.
constexpr char escapeMark = '\2';

void appendEscaped(std::string& text, std::string_view bytes)
{
    for (const char c : bytes) {
        if (c == valueMark || c == escapeMark)
            (text += escapeMark) += c == valueMark ? 'a' : 'b';
        else
            text += c;
    }
}

// Only escapeMark needs escaping in a mask: a one there is a mark the element removes.
std::string escapedMask(std::string_view mask)
{
    std::string text;
    text.reserve(mask.size());
    for (const char c : mask) {
        if (c == escapeMark)
            (text += escapeMark) += 'b';
        else
            text += c;
    }
    return text;
}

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

// A byte that a later pass could see in an inserted value: a '%' or one of the marks.
bool passCanSee(char c) { return c == '%' || c == percentMark || c == valueMark; }

// Whether any byte of `text` is one a later pass could see.
bool passCanSeeAny(std::string_view text) { return std::any_of(text.begin(), text.end(), passCanSee); }

void removeMarks(std::string& text)
{
    std::erase(text, valueMark);
    std::replace(text.begin(), text.end(), percentMark, '%');
    if (text.find(escapeMark) == std::string::npos)
        return;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == escapeMark && at + 1 < text.size())
            plain += text[++at] == 'a' ? valueMark : escapeMark;
        else
            plain += text[at];
    }
    text = std::move(plain);
}

} // namespace

namespace {
// The argument texts of one format. The usual few stay on the stack: 1.9 M of 52 M instructions a
// conversion (3.6 %) against a vector of them, which every format of a checksum would allocate.
class ArgumentTexts {
public:
    explicit ArgumentTexts(std::size_t count)
    {
        if (count > inlineCount)
            spilled_ = std::make_unique<Str[]>(count);
    }
    Str* data() { return spilled_ ? spilled_.get() : inline_; }

private:
    static constexpr std::size_t inlineCount = 4;
    Str inline_[inlineCount];
    std::unique_ptr<Str[]> spilled_;
};

// The text after "%%" is marked and placeholders %1..%passes are filled, one pass each, with the
// marks still in.
std::string expandInPasses(std::string_view mask, const Str* values, std::size_t passes)
{
    std::string text = escapedMask(mask);
    // A string rather than a view of the one byte: g++ 12 then sees the bounds of the copy.
    const std::string percent(1, percentMark);
    replaceAll(text, "%%", percent);
    std::string marked;
    for (std::size_t i = 1; i <= passes; ++i) {
        char pattern[24] = {'%'};
        const char* end = std::to_chars(pattern + 1, pattern + sizeof pattern, i).ptr;
        const std::string_view placeholder(pattern, static_cast<std::size_t>(end - pattern));
        marked.assign(1, valueMark);
        appendEscaped(marked, values[i - 1].view());
        PlaceholderEnd context{&text, placeholder.size()};
        replaceAll(text, placeholder, marked, notFollowedByDigit, &context);
    }
    return text;
}

} // namespace

std::string expandPlaceholders(std::string_view mask, const Str* values, std::size_t count)
{
    std::string text = expandInPasses(mask, values, count);
    removeMarks(text);
    return text;
}

bool expandsInOnePass(const Str* values, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (passCanSeeAny(values[i].view()))
            return false;
    return true;
}

void FormatTemplate::prepare(const Str& mask, std::size_t count)
{
    source_ = mask;
    count_ = count;
    literals_.clear();
    pieces_.clear();
    const std::string_view text = mask.view();
    // Values hold no '%', so every placeholder a pass could find starts at a '%' of the mask that
    // "%%" left alone, and its digits are the mask's own: the run of digits after that '%' never
    // changes. Pass k fills it exactly when the whole run is k written without a leading zero.
    auto literal = [this](std::string_view bytes) {
        if (bytes.empty())
            return;
        if (pieces_.empty() || pieces_.back().value != 0)
            pieces_.push_back({static_cast<std::uint32_t>(literals_.size()), 0, 0});
        literals_ += bytes;
        pieces_.back().length += static_cast<std::uint32_t>(bytes.size());
    };
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c != '%') {
            if (c == percentMark)
                literal("%");
            else if (c != valueMark)
                literal(text.substr(at, 1));
            ++at;
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '%') {
            literal("%");
            at += 2;
            continue;
        }
        std::size_t digitsEnd = at + 1;
        std::size_t k = 0;
        while (digitsEnd < text.size() && isDigit(text[digitsEnd])) {
            if (k <= count)
                k = k * 10 + static_cast<std::size_t>(text[digitsEnd] - '0');
            ++digitsEnd;
        }
        const bool leadingZero = digitsEnd > at + 1 && text[at + 1] == '0';
        if (k >= 1 && k <= count && !leadingZero)
            pieces_.push_back({0, 0, static_cast<std::uint32_t>(k)});
        else
            literal(text.substr(at, digitsEnd - at));
        at = digitsEnd;
    }
}

bool FormatTemplate::preparedFor(const Str& mask, std::size_t count) const
{
    // An empty template is the right one for an empty mask, prepared or not.
    return count == count_ && source_ == mask;
}

bool FormatTemplate::fill(const Str* values, Str& result) const
{
    // Only the values the text takes in matter: a value no placeholder takes is never inserted,
    // so nothing a later pass could see comes from it.
    std::size_t length = 0;
    for (const Piece& piece : pieces_) {
        if (!piece.value) {
            length += piece.length;
            continue;
        }
        const std::string_view value = values[piece.value - 1].view();
        if (passCanSeeAny(value))
            return false;
        length += value.size();
    }
    result = Str::written(length, [&](char* out) {
        for (const Piece& piece : pieces_) {
            const std::string_view part = piece.value ? values[piece.value - 1].view()
                                                      : std::string_view(literals_).substr(piece.start, piece.length);
            out = std::copy(part.begin(), part.end(), out);
        }
    });
    return true;
}

std::string expandInOnePass(std::string_view mask, const Str* values, std::size_t count)
{
    FormatTemplate form;
    form.prepare(Str(mask), count);
    Str text;
    form.fill(values, text);
    return text.str();
}

void THIFormatStr::setCount(std::int32_t count)
{
    argIn.resize(static_cast<std::size_t>(std::max(count, 0)));
    count_ = count;
}

const TLink* THIFormatStr::format(TData& data)
{
    // Every argument is read first, in order; the passes read nothing, so filling them in
    // afterwards gives the same text.
    const Str mask = Mask;
    const std::size_t count = argIn.size();
    ArgumentTexts texts(count);
    Str* values = texts.data();
    Progress progress{mask.view(), values, 0};
    const Progress* outer = std::exchange(building_, &progress);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = readString(data, argIn[i], Str());
        progress.read = i + 1;
    }
    building_ = outer;

    // The mask is taken apart once and filled in one walk, unless a value holds a byte a later pass
    // could see: 11.2 M of 52 M instructions a conversion (22 %) against the passes every time.
    if (!template_.preparedFor(mask, count))
        template_.prepare(mask, count);
    if (!template_.fill(values, result_))
        result_ = Str(expandPlaceholders(mask.view(), values, count));
    return forwardString(data, resultOut, result_);
}

void THIFormatStr::result(TData& answer)
{
    if (!building_) {
        makeString(answer, result_);
        return;
    }
    // Without the marks: the text is about to become a value of this very format, whose bytes are
    // all kept.
    makeString(answer, Str(expandPlaceholders(building_->mask, building_->values, building_->read)));
}
