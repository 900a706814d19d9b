#pragma once
// THIFormatStr: fills the numbered placeholders %1..%Count of Mask with its argument texts.

#include "runtime/link.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class THIFormatStr {
public:
    /// Resizes argIn to `count` entries (new ones unconnected) and stores the count.
    void setCount(std::int32_t count);
    std::int32_t count() const { return count_; }

    void format(TData& data);
    void result(TData& answer);

    Str Mask;
    std::vector<TLink> argIn; // argIn[i - 1] serves placeholder %i
    TLink resultOut;

private:
    // A format still reading its arguments, so that a pull of `result` made by an argument link
    // sees the text as far as the passes would have built it by then.
    struct Progress {
        std::string_view mask;
        const Str* values;
        std::size_t read;
    };

    std::int32_t count_ = 0;
    Str result_;
    std::string text_;
    const Progress* building_ = nullptr;
};


/// The text after "%%" is marked and placeholders %1..%passes are filled, one pass each, with
/// the marks still in: what `result` answers while the format is reading argument passes + 1.
std::string expandInPasses(std::string_view mask, const Str* values, std::size_t passes);

/// The finished text of the placeholder passes over all `count` values.
std::string expandPlaceholders(std::string_view mask, const Str* values, std::size_t count);

/// True when no value holds '%' or a byte of code 0 or 1: then no pass can see what an earlier
/// one inserted, and expandInOnePass gives the very same text.
bool expandsInOnePass(const Str* values, std::size_t count);

/// The finished text in one walk over the mask; only for values that expandsInOnePass accepts.
std::string expandInOnePass(std::string_view mask, const Str* values, std::size_t count);
/// As above, into `text`, which is cleared first.
void expandInOnePass(std::string& text, std::string_view mask, const Str* values, std::size_t count);
