#pragma once
// THIFormatStr: fills the numbered placeholders %1..%Count of Mask with its argument texts. Every
// byte of an inserted text is kept, a byte of code 1 too: the element's marks never take a byte of
// a value (a file name) with them.

#include "runtime/link.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A mask taken apart for the one-pass expansion of `count` values: its literal runs, with "%%" and
/// zero bytes already made '%' and one bytes dropped, and the placeholders a pass would fill.
class FormatTemplate {
public:
    void prepare(const Str& mask, std::size_t count);
    bool preparedFor(const Str& mask, std::size_t count) const;
    /// Puts the one-pass expansion of `values` into `result`; answers false, leaving `result` as
    /// it was, when a value it inserts holds a byte a later pass could see ('%', 0 or 1).
    bool fill(const Str* values, Str& result) const;

private:
    struct Piece {
        std::uint32_t start;  // of a literal run in literals_
        std::uint32_t length; // of a literal run
        std::uint32_t value;  // k for the placeholder filled with values[k - 1], 0 for a literal run
    };
    Str source_;
    std::size_t count_ = 0;
    std::string literals_;
    std::vector<Piece> pieces_;
};

class THIFormatStr {
public:
    /// Resizes argIn to `count` entries (new ones unconnected) and stores the count.
    void setCount(std::int32_t count);
    std::int32_t count() const { return count_; }

    const TLink* format(TData& data);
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
    FormatTemplate template_;
    const Progress* building_ = nullptr;
};

/// The finished text of the placeholder passes over all `count` values.
std::string expandPlaceholders(std::string_view mask, const Str* values, std::size_t count);

/// True when no value holds '%' or a byte of code 0 or 1: then no pass can see what an earlier
/// one inserted, and expandInOnePass gives the very same text.
bool expandsInOnePass(const Str* values, std::size_t count);

/// The finished text in one walk over the mask; only for values that expandsInOnePass accepts.
std::string expandInOnePass(std::string_view mask, const Str* values, std::size_t count);
