#pragma once
// Str: the byte string carried on links. Copies share one reference-counted buffer, so a
// long text handed from element to element is never duplicated. Single-threaded by design.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

static_assert(std::endian::native == std::endian::little, "Str keeps short texts in the low bytes of a word");

class Str {
public:
    Str() = default;
    Str(const char* text) : Str(std::string_view(text)) {}
    /// Short texts are built in place, without a call: they are most of the texts made on links.
    Str(std::string_view text)
    {
        if (!storeInline(text))
            storeInBlock(text);
    }
    Str(const std::string& text) : Str(std::string_view(text)) {}
    Str(std::string&& text);
    /// A text that stays where it is while the program runs (an embedded resource), followed by a
    /// zero byte: shared without being copied.
    static Str lasting(std::string_view text);
    /// A text of `length` bytes written in place by `write(char* out)`: short ones straight into the
    /// word, longer ones into a new buffer, so that a text put together from pieces is copied once.
    template <typename Writer>
    static Str written(std::size_t length, Writer&& write)
    {
        if (length <= inlineCapacity) {
            char bytes[inlineCapacity];
            write(bytes);
            return Str(std::string_view(bytes, length));
        }
        std::string buffer(length, '\0');
        write(buffer.data());
        return Str(std::move(buffer));
    }
    Str(const Str& other) noexcept : bits_(other.bits_) { retain(); }
    Str(Str&& other) noexcept : bits_(std::exchange(other.bits_, emptyWord)) {}
    Str& operator=(const Str& other) noexcept
    {
        other.retain();
        release();
        bits_ = other.bits_;
        return *this;
    }
    Str& operator=(Str&& other) noexcept
    {
        if (this != &other) {
            release();
            bits_ = std::exchange(other.bits_, emptyWord);
        }
        return *this;
    }
    ~Str() { release(); }

    std::string_view view() const
    {
        if (isInline())
            return std::string_view(inlineText(), bytes()[0] >> 1);
        return block()->text;
    }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    /// The text, zero-terminated.
    const char* data() const
    {
        if (isInline())
            return inlineText();
        return block()->text.data();
    }
    std::size_t size() const { return view().size(); }
    bool empty() const { return bits_ == emptyWord; }
    /// True when both share one buffer (a copy, not an equal text). Short texts are kept inside
    /// the Str itself and never share.
    bool sharesWith(const Str& other) const { return !isInline() && bits_ == other.bits_; }
    /// The longest text a Str keeps in its own word.
    static constexpr std::size_t shortCapacity = sizeof(std::uintptr_t) - 2;
    /// True for a text of exactly one byte, decided from the word alone.
    bool isOneByte() const { return (bits_ & 0xFFu) == 3u; }
    /// One word decides most comparisons: equal words hold the same block or the same short text.
    /// Appends `text` and then `more` in place when this Str is the only holder of a heap buffer
    /// and neither lies inside it; answers whether it did. Nothing else can see the change: there
    /// is no other holder. Lets a growing store append without copying what it holds.
    bool appendInPlace(std::string_view text, std::string_view more = {});

    friend bool operator==(const Str& a, const Str& b) { return a.bits_ == b.bits_ || a.view() == b.view(); }
    friend bool operator==(const Str& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Str& a, const char* b) { return a.view() == std::string_view(b); }

private:
    struct Block {
        std::size_t refs;
        std::string own; // the text, unless it is a lasting one
        std::string_view text; // own, or the lasting text; zero-terminated either way
    };
    // The one word is either a Block pointer (heap allocations are aligned, so its lowest bit is
    // 0) or, for texts of up to inlineCapacity bytes, the text itself: the lowest-addressed byte
    // holds length * 2 + 1, the bytes after it the text and a terminating zero. Most texts on
    // the links are a digit or two, and these never touch the heap.
    static constexpr std::size_t inlineCapacity = shortCapacity;
    /// The empty text is the short text of length 0, so that one bit tells a block from a text
    /// kept inside: copying and releasing a short or empty text costs one test.
    static constexpr std::uintptr_t emptyWord = 1;

    bool isInline() const { return (bits_ & 1u) != 0; }
    /// The word of a short text: its length, then its bytes.
    static std::uintptr_t shortWord(std::uint64_t bytes, std::size_t length) { return (length * 2 + 1) | bytes << 8; }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(&bits_); }
    const char* inlineText() const { return reinterpret_cast<const char*>(&bits_) + 1; }
    Block* block() const { return reinterpret_cast<Block*>(bits_); }
    void retain() const noexcept
    {
        if (!isInline())
            ++block()->refs;
    }
    void release() noexcept
    {
        if (!isInline() && --block()->refs == 0)
            destroy();
        bits_ = emptyWord;
    }
    void destroy() noexcept;
    bool storeInline(std::string_view text)
    {
        const std::size_t n = text.size();
        if (n > inlineCapacity)
            return false;
        // The bytes are gathered in a register by at most two loads, which overlap for lengths that
        // are no power of two: the overlapping bytes are the same and combine unchanged. 1.5 M of
        // 54 M instructions a conversion (2.8 %) against a copy of the bytes.
        const char* p = text.data();
        std::uint64_t bytes = 0;
        if (n >= 4) {
            std::uint32_t front, back;
            std::memcpy(&front, p, 4);
            std::memcpy(&back, p + n - 4, 4);
            bytes = front | static_cast<std::uint64_t>(back) << ((n - 4) * 8);
        } else if (n >= 2) {
            std::uint16_t front, back;
            std::memcpy(&front, p, 2);
            std::memcpy(&back, p + n - 2, 2);
            bytes = front | static_cast<std::uint64_t>(back) << ((n - 2) * 8);
        } else if (n == 1) {
            bytes = static_cast<unsigned char>(p[0]);
        }
        bits_ = shortWord(bytes, n);
        return true;
    }
    void storeInBlock(std::string_view text);
    void storeInBlock(std::string&& text);

    std::uintptr_t bits_ = emptyWord;
};

// String helpers with 1-based positions, as the text elements use them.

/// Cuts the text before the first `delimiter` off `s` and answers it; without a delimiter the
/// token is the whole of `s` and `s` stays unchanged.
std::string splitToken(std::string& s, char delimiter);

/// Position (1-based) of `sub` in `s` at or after `from`, or 0.
int findFrom(std::string_view sub, std::string_view s, int from);

/// Decides whether the occurrence at a 1-based position is replaced.
using ReplaceFilter = bool (*)(void* context, int position);

/// Replaces every occurrence of `oldText`; inserted text is never searched again.
void replaceAll(std::string& s, std::string_view oldText, std::string_view newText,
                ReplaceFilter filter = nullptr, void* context = nullptr);

/// Byte comparison of two texts, folding only a-z onto A-Z where bytes differ.
int compareText(std::string_view a, std::string_view b);

/// The leading decimal integer of `s` with an optional sign, wrapping like 32-bit arithmetic; 0 when
/// there is none.
std::int32_t stringToInteger(std::string_view s);

namespace text_detail {
// 0xFF for a byte that is no hexadecimal digit.
inline constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(0xFF);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
    return values;
}();
} // namespace text_detail

/// The value of a hexadecimal digit in either case, -1 for a byte that is none. Read from a table,
/// not a chain of range tests: the digits of a dump come in no predictable order.
inline int hexDigitValue(char c)
{
    const std::uint8_t value = text_detail::hexDigitValues[static_cast<unsigned char>(c)];
    return value == 0xFF ? -1 : value;
}
