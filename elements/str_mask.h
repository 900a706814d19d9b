#pragma once
// THIStrMask: passes a text on through matchOut or noMatchOut, after testing it against a
// wildcard mask: "#" one digit, "?" one character, "*" any run, anything else itself.

#include "elements/byte_look.h"

#include <cstdint>
#include <string>
#include <string_view>

class THIStrMask {
public:
    enum CaseModes : std::uint8_t { caseSensitive = 0, caseInsensitive = 1 };

    const TLink* check(TData& data);
    /// Whether check may do anything with the one-byte text `byte` (its byte look).
    bool actsOnByte(char byte) const;

    const Str& mask() const { return mask_; }
    void setMask(Str mask);
    std::uint8_t ignoreCase() const { return ignoreCase_; }
    /// caseInsensitive: both sides are lower-cased before matching.
    void setIgnoreCase(std::uint8_t ignoreCase);

    TLink textIn;
    TLink matchOut;
    TLink noMatchOut;

private:
    /// Works out the mask as the checks use it: folded when the case is ignored, and whether it
    /// has no wildcard.
    void prepare();
    bool matches(std::string_view text) const;

    Str mask_;
    std::uint8_t ignoreCase_ = caseSensitive;
    std::string preparedMask_;
    bool literal_ = true;
};

template <>
struct ByteLookFor<&THIStrMask::check> {
    static constexpr auto look = &THIStrMask::actsOnByte;
};

/// The whole of `text` against the whole of `mask`, case as given.
bool matchesMask(std::string_view text, std::string_view mask);

/// Lower-cases A-Z and the Cyrillic capitals of UTF-8 text (А-Я, Ё); the length never changes.
void lowerCase(std::string_view text, char* out);
