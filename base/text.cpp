/*
 * Implements the out-of-line parts of Str and the 1-based string helpers. A heap Str points at a
 * reference-counted Block whose text view shows either the Block's own string or a lasting text
 * the Block never copies. appendInPlace grows the own string only when nothing else holds the
 * Block, and points the view at it again afterwards. replaceAll drives findFrom, starting each new
 * search just past what it inserted or skipped.
 */
#include "base/text.h"

#include <algorithm>
#include <utility>

void Str::storeInBlock(std::string_view text) { storeInBlock(std::string(text)); }

void Str::storeInBlock(std::string&& text)
{
    // The Block starts with one reference, the one this Str holds. text is set only after
    // construction, so that it views the moved string where it finally lives inside the Block.
    Block* block = new Block{1, std::move(text), {}};
    block->text = block->own;
    bits_ = reinterpret_cast<std::uintptr_t>(block);
}

Str::Str(std::string&& text)
{
    // storeInline only reads the view, so a text too long for the word is still whole when it is
    // moved.
    if (!storeInline(text))
        storeInBlock(std::move(text));
}

Str Str::lasting(std::string_view text)
{
    Str lasting;
    if (!lasting.storeInline(text))
        lasting.bits_ = reinterpret_cast<std::uintptr_t>(new Block{1, {}, text});
    return lasting;
}

void Str::destroy() noexcept { delete block(); }

bool Str::appendInPlace(std::string_view text, std::string_view more)
{
    if (isInline() || block()->refs != 1)
        return false;
    Block& only = *block();
    std::string& own = only.own;
    if (only.text.data() != own.data()) // a lasting text is never changed
        return false;
    // A piece that lies inside own could be moved by reserve or overwritten by append while it is
    // being read. The upper bound includes the terminator's slot, so an empty view at the end is
    // refused too.
    const char* inside = own.data();
    const auto liesInside = [&](std::string_view piece) {
        return piece.data() >= inside && piece.data() <= inside + own.size();
    };
    if (liesInside(text) || liesInside(more))
        return false;
    const std::size_t needed = own.size() + text.size() + more.size();
    // Doubling covers a run of small appends; a piece that outgrows even that (a record set
    // behind the records) leaves room for what usually follows it, a line break, so the whole
    // text is not moved again at once.
    if (needed > own.capacity())
        own.reserve(std::max(2 * own.capacity(), needed + needed / 2));
    own.append(text).append(more);
    // reserve or append may have moved own's bytes, and its size has changed, so the view is taken
    // again.
    only.text = own;
    return true;
}

std::string splitToken(std::string& s, char delimiter)
{
    const std::size_t at = s.find(delimiter);
    if (at == std::string::npos)
        return s;
    std::string token = s.substr(0, at);
    // at + 1 also drops the delimiter: "a,b" gives the token "a" and leaves "b".
    s.erase(0, at + 1);
    return token;
}

int findFrom(std::string_view sub, std::string_view s, int from)
{
    // An empty sub counts as not found.
    if (sub.empty())
        return 0;
    if (from == 1) {
        const std::size_t at = s.find(sub);
        return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
    }
    if (from < 1)
        return 0;
    // The first occurrence that starts at `from` or later, as the library search finds it.
    const std::size_t at = s.find(sub, static_cast<std::size_t>(from - 1));
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void replaceAll(std::string& s, std::string_view oldText, std::string_view newText,
                ReplaceFilter filter, void* context)
{
    int pos = findFrom(oldText, s, 1);
    while (pos > 0) {
        if (!filter || filter(context, pos)) {
            s.replace(static_cast<std::size_t>(pos - 1), oldText.size(), newText);
            // The next search starts right after the inserted text. "aa" with "a" replaced by "aa"
            // becomes "aaaa", not an endless loop.
            pos += static_cast<int>(newText.size());
        } else {
            // A refused occurrence moves on by one byte only, so an overlapping occurrence that
            // starts at the next byte is still found.
            pos += 1;
        }
        pos = findFrom(oldText, s, pos);
    }
}

int compareText(std::string_view a, std::string_view b)
{
    auto fold = [](char ch) {
        const int c = static_cast<unsigned char>(ch);
        return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    };
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        // Only a-z are folded. 'a' against 'B' gives 65 - 66 = -1, and other bytes compare as
        // unsigned values.
        const int difference = fold(a[i]) - fold(b[i]);
        if (difference != 0)
            return difference;
    }
    // Zero-terminated texts: the shorter one meets its terminator first.
    if (a.size() == b.size())
        return 0;
    // "AB" against "ABc" answers -fold('c'), which is -67.
    return a.size() < b.size() ? -fold(b[n]) : fold(a[n]);
}

std::int32_t stringToInteger(std::string_view s)
{
    std::size_t i = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        i = 1;
    }
    std::uint32_t value = 0;
    // Reading stops at the first byte that is not a digit: "12x" gives 12, and a lone "-" gives 0.
    // Unsigned arithmetic wraps, so "4294967297" gives 1.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(s[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::int32_t>(value);
}
