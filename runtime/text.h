#pragma once
// Str: the byte string carried on links. Copies share one reference-counted buffer, so a
// long text handed from element to element is never duplicated. Single-threaded by design.

#include <cstddef>
#include <string>
#include <string_view>

class Str {
public:
    Str() = default;
    Str(const char* text) : Str(std::string_view(text)) {}
    Str(std::string_view text);
    Str(const std::string& text) : Str(std::string_view(text)) {}
    Str(std::string&& text);
    Str(const Str& other) noexcept : block_(other.block_) { retain(); }
    Str(Str&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    Str& operator=(const Str& other) noexcept;
    Str& operator=(Str&& other) noexcept;
    ~Str() { release(); }

    std::string_view view() const { return block_ ? std::string_view(block_->text) : std::string_view(); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }
    const char* data() const { return block_ ? block_->text.data() : ""; }
    std::size_t size() const { return block_ ? block_->text.size() : 0; }
    bool empty() const { return size() == 0; }
    /// True when both share one buffer (a copy, not an equal text).
    bool sharesWith(const Str& other) const { return block_ && block_ == other.block_; }

    friend bool operator==(const Str& a, const Str& b) { return a.view() == b.view(); }
    friend bool operator==(const Str& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const Str& a, const char* b) { return a.view() == std::string_view(b); }

private:
    struct Block {
        std::size_t refs;
        std::string text;
    };
    void retain() const noexcept { if (block_) ++block_->refs; }
    void release() noexcept;

    Block* block_ = nullptr;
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
