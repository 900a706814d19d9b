#pragma once
// THIStrMask: passes a text on through matchOut or noMatchOut, after testing it against a
// wildcard mask: "#" one digit, "?" one character, "*" any run, anything else itself.

#include "runtime/link.h"

#include <cstdint>
#include <string>
#include <string_view>

class THIStrMask {
public:
    enum CaseModes : std::uint8_t { caseSensitive = 0, caseInsensitive = 1 };

    void check(TData& data);

    const Str& mask() const { return mask_; }
    void setMask(Str mask);
    std::uint8_t ignoreCase() const { return ignoreCase_; }
    /// caseInsensitive: both sides are lower-cased before matching.
    void setIgnoreCase(std::uint8_t ignoreCase);

    TLink textIn;
    TLink matchOut;
    TLink noMatchOut;

private:
    // The mask as the checks use it, prepared whenever the mask or the case mode is set, so that a
    // mask checked again and again (the checksum digit tables) is folded and scanned once.
    struct PreparedMask {
        /// Lower-cased when ignoreCase is 1.
        std::string text;
        /// No wildcard and no zero byte: the text matches exactly when it is equal.
        bool literal = true;
        /// A literal mask of one byte (the digit tables): most texts are decided by one compare.
        bool oneByte = false;
        /// For oneByte: the two one-byte texts that match (the same one twice without a case to fold).
        Str oneByteMatches[2];
    };
    void prepare();
    // Kept out of line so that the usual path of check needs no stack frame and saves no register.
    [[gnu::noinline]] void checkInGeneral(TData& data);
    bool matches(std::string_view text) const;

    Str mask_;
    std::uint8_t ignoreCase_ = caseSensitive;
    PreparedMask prepared_;
};

/// The whole of `text` against the whole of `mask`, case as given.
bool matchesMask(std::string_view text, std::string_view mask);

/// Lower-cases A-Z and the Cyrillic capitals of UTF-8 text (А-Я, Ё); the length never changes.
void lowerCase(std::string_view text, char* out);
