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

    Str Mask;
    std::uint8_t IgnoreCase = caseSensitive; // caseInsensitive: both sides are lower-cased before matching
    TLink textIn;
    TLink matchOut;
    TLink noMatchOut;

private:
    // What the mask was last prepared from, and the prepared form, so that a mask checked again
    // and again (the checksum digit tables) is folded and scanned once.
    struct PreparedMask {
        Str source;
        std::uint8_t ignoreCase = 0;
        bool ready = false;
        /// Lower-cased when ignoreCase is 1.
        std::string text;
        /// No wildcard and no zero byte: the text matches exactly when it is equal.
        bool literal = false;
        /// A literal mask of one byte (the digit tables): most texts are decided by one compare.
        bool oneByte = false;
        /// For oneByte: the two one-byte texts that match (the same one twice without a case to fold).
        Str oneByteMatches[2];
    };
    void prepare();
    // Kept out of line so that the usual path of check needs no stack frame and saves no register.
    [[gnu::noinline]] void checkInGeneral(TData& data);
    bool matches(std::string_view text) const;

    PreparedMask prepared_;
};

/// The whole of `text` against the whole of `mask`, case as given.
bool matchesMask(std::string_view text, std::string_view mask);

/// Lower-cases A-Z and the Cyrillic capitals of UTF-8 text (А-Я, Ё); the length never changes.
void lowerCase(std::string_view text, char* out);
