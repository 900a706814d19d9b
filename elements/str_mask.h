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

    /// Defined below, in the header: the link that calls it then runs it without a further jump.
    const TLink* check(TData& data);
    /// What check would do with the record when it only passes it on as it stands: the output it
    /// goes to, null for an unconnected one, or &ownRecordNeeded when check must read the record.
    const TLink* look(const TData& data) const;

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
    [[gnu::noinline]] const TLink* checkInGeneral(TData& data);
    bool matches(std::string_view text) const;

    Str mask_;
    std::uint8_t ignoreCase_ = caseSensitive;
    PreparedMask prepared_;
};

template <>
struct LookFor<&THIStrMask::check> {
    static constexpr auto look = &THIStrMask::look;
    // A one-byte text is decided by its byte, the mask, the case mode and the links alone.
    static constexpr bool byByte = true;
};

inline const TLink* THIStrMask::look(const TData& data) const
{
    // A digit against a digit table, the usual record: a single one-byte text with no text input,
    // against a one-byte mask. Two word compares decide it, and the record goes on as it lies, as
    // reading it and forwarding it again would leave the very same record.
    const PreparedMask& p = prepared_;
    // The record's tests come first: over a run of keys they are made once.
    if (data.tag != tagString || data.next || !data.string.isOneByte() || textIn.method || !p.oneByte)
        return &ownRecordNeeded;
    const Str& text = data.string;
    const TLink& out = text.sameWord(p.oneByteMatches[0]) || text.sameWord(p.oneByteMatches[1]) ? matchOut : noMatchOut;
    return out.method ? &out : nullptr;
}

inline const TLink* THIStrMask::check(TData& data)
{
    const TLink* out = look(data);
    if (out == &ownRecordNeeded)
        return checkInGeneral(data);
    // The record goes on as it lies, or nowhere (null): in a digit table fifteen of sixteen checks
    // end so.
    return out;
}

/// The whole of `text` against the whole of `mask`, case as given.
bool matchesMask(std::string_view text, std::string_view mask);

/// Lower-cases A-Z and the Cyrillic capitals of UTF-8 text (А-Я, Ё); the length never changes.
void lowerCase(std::string_view text, char* out);
