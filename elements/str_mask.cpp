#include "elements/str_mask.h"

#include "runtime/sealing.h"

#include <string>
#include <vector>

namespace {

// Both sides end in a virtual character of code 0 that takes part in the walk: "?" and "#" never
// match it and "*" never absorbs it, so neither side can run past the other's end.
unsigned char at(std::string_view s, std::size_t i)
{
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Positions (text, mask) already shown not to match. Without this memory the "*" backtracking is
// exponential in the number of stars: ten stars against forty characters would take minutes. Only
// a star backtracks, so a mask without one needs no memory.
class FailedStates {
public:
    FailedStates(std::string_view text, std::string_view mask)
        : width_(mask.size() + 2), seen_(mask.find('*') == std::string_view::npos ? 0 : (text.size() + 2) * width_)
    {
    }
    bool known(std::size_t t, std::size_t m) const { return seen_[t * width_ + m]; }
    void add(std::size_t t, std::size_t m) { seen_[t * width_ + m] = true; }

private:
    std::size_t width_;
    std::vector<bool> seen_;
};

bool matchFrom(std::string_view text, std::string_view mask, std::size_t t, std::size_t m, FailedStates& failed)
{
    while (t <= text.size() || m <= mask.size()) {
        const unsigned char wanted = at(mask, m);
        const unsigned char c = at(text, t);
        const bool inMask = m < mask.size(); // not yet on its end marker
        if (inMask && wanted == '*') {
            // Shortest absorption first, up to the text's end marker but never past it.
            for (std::size_t from = t; from <= text.size(); ++from) {
                if (failed.known(from, m + 1))
                    continue;
                if (matchFrom(text, mask, from, m + 1, failed))
                    return true;
                failed.add(from, m + 1);
            }
            return false;
        }
        if (inMask && wanted == '#') {
            if (!isDigit(c))
                break;
        } else if (inMask && wanted == '?') {
            if (c == 0)
                break;
        } else if (wanted != c) {
            break;
        }
        ++t;
        ++m;
    }
    return t > text.size() && m > mask.size();
}

std::string lowerCased(std::string_view text)
{
    std::string folded(text.size(), '\0');
    lowerCase(text, folded.data());
    return folded;
}

// A mask without wildcards matches the text that equals it, or that goes on with zero bytes only
// (each of them meets the mask's end marker). Folding keeps lengths and zero bytes, and leaves the
// bytes before a zero byte as they would be in the whole text.
bool matchesLiteral(std::string_view text, std::string_view mask, bool ignoreCase)
{
    if (text.size() < mask.size())
        return false;
    if (text.size() > mask.size() && text.find_first_not_of('\0', mask.size()) != std::string_view::npos)
        return false;
    text = text.substr(0, mask.size());
    return ignoreCase ? lowerCased(text) == mask : text == mask;
}

} // namespace

bool matchesMask(std::string_view text, std::string_view mask)
{
    FailedStates failed(text, mask);
    return matchFrom(text, mask, 0, 0, failed);
}

void lowerCase(std::string_view text, char* out)
{
    // UTF-8 Cyrillic: А-П are D0 90-9F and а-п D0 B0-BF; Р-Я are D0 A0-AF and р-я D1 80-8F;
    // Ё is D0 81 and ё D1 91. Every pair keeps its length, so positions do not move.
    constexpr unsigned char lead0 = 0xD0, lead1 = 0xD1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out[i] = text[i];
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + ('a' - 'A'));
            continue;
        }
        if (c != lead0 || i + 1 == text.size())
            continue;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        unsigned char lead = lead0, folded = second;
        if (second >= 0x90 && second <= 0x9F) {
            folded = static_cast<unsigned char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {
            lead = lead1;
            folded = static_cast<unsigned char>(second - 0x20);
        } else if (second == 0x81) {
            lead = lead1;
            folded = 0x91;
        }
        out[i] = static_cast<char>(lead);
        out[i + 1] = static_cast<char>(folded);
        ++i;
    }
}

void THIStrMask::setMask(Str mask)
{
    mask_ = std::move(mask);
    prepare();
}

void THIStrMask::setIgnoreCase(std::uint8_t ignoreCase)
{
    ignoreCase_ = ignoreCase;
    prepare();
}

void THIStrMask::prepare()
{
    preparedMask_.assign(mask_.view());
    if (ignoreCase_ == caseInsensitive)
        lowerCase(mask_.view(), preparedMask_.data());
    literal_ = preparedMask_.find_first_of(std::string_view("*?#\0", 4)) == std::string::npos;
    // A hub's table of the bytes this key acts on follows from the mask.
    derivedSettingChanged();
}

bool THIStrMask::matches(std::string_view text) const
{
    const bool fold = ignoreCase_ == caseInsensitive;
    // A digit against a digit table's key: one byte against one byte, where folding can only lower
    // A-Z. 1.8 M of 50 M instructions a conversion (3.6 %) against the compare below.
    if (literal_ && text.size() == 1 && preparedMask_.size() == 1) {
        const char c = text[0];
        return (fold && c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c) == preparedMask_[0];
    }
    // A mask without wildcards (a digit table's key) is compared, not walked: 5.4 M of 52 M
    // instructions a conversion (10 %).
    if (literal_)
        return matchesLiteral(text, preparedMask_, fold);
    if (fold)
        return matchesMask(lowerCased(text), preparedMask_);
    return matchesMask(text, preparedMask_);
}

const TLink* THIStrMask::check(TData& data)
{
    const Str text = readString(data, textIn, Str());
    // The text goes on exactly as it was read, in its own case.
    return forwardString(data, matches(text) ? matchOut : noMatchOut, text);
}

bool THIStrMask::actsOnByte(char byte) const
{
    // A connected text input, not the record, gives the text that is checked.
    if (textIn.connected())
        return true;
    return (matches(std::string_view(&byte, 1)) ? matchOut : noMatchOut).connected();
}
