#include "ui/platform/rich_text.h"

#include "base/utf8.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
// Length of the valid UTF-8 sequence at `i` and its code point, or 0 when it is not one.
std::size_t decodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // Lead bytes C0 and C1 never match here, because they can only begin overlong two-byte forms.
    // For example, E2 82 AC gives 0x2, then 0x82, then 0x20AC, with length 3.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected, so the caller escapes its lead byte
    // alone.
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms, values past 0x10FFFF such as those from F4 90, and surrogate code
    // points.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUnicodeEscape(std::string& out, std::uint32_t unit)
{
    // The \u parameter is a signed 16-bit number; '?' is the fallback for readers without Unicode.
    out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + '?';
}

void appendByteEscape(std::string& out, unsigned char byte)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\'%02x", byte);
    out += hex;
}
} // namespace

std::string plainToRichText(std::string_view text)
{
    std::string out = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\\uc1\\pard\\f0\\fs16 ";
    out.reserve(out.size() + text.size() + text.size() / 8 + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A CR LF pair and a lone CR both become a single paragraph break.
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\par\r\n";
        } else if (c == '\n') {
            out += "\\line\r\n";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            appendByteEscape(out, c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (std::uint32_t cp = 0; std::size_t length = decodeUtf8(text, i, cp)) {
            if (cp >= 0x10000) {
                // Code points above the basic plane are split into a surrogate pair. For example,
                // 0x1F600 becomes 0xD83D and 0xDE00.
                appendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
                appendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                appendUnicodeEscape(out, cp);
            }
            // Skips the continuation bytes; the loop's own increment passes the last one.
            i += length - 1;
        } else {
            // Invalid bytes are escaped as \'hh, so the reader gives the same raw byte back.
            appendByteEscape(out, c);
        }
    }
    out += '}';
    return out;
}

namespace {
class RichTextReader {
public:
    explicit RichTextReader(std::string_view document) : in_(document) {}

    // An unmatched '}' is ignored. Raw CR and LF are dropped because only \par and \line make line
    // breaks.
    std::string read()
    {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                // A new group inherits its parent's skip flag, so groups nested inside a skipped
                // destination stay skipped.
                skipStack_.push_back(skipping());
            } else if (c == '}') {
                if (!skipStack_.empty())
                    skipStack_.pop_back();
            } else if (c == '\\') {
                controlSequence();
            } else if (c != '\r' && c != '\n') {
                text(c);
            }
        }
        return std::move(out_);
    }

private:
    bool skipping() const { return !skipStack_.empty() && skipStack_.back(); }

    void text(char c)
    {
        // Fallback characters are counted down even inside skipped groups.
        if (fallback_ > 0) {
            --fallback_;
            return;
        }
        if (!skipping())
            out_ += c;
    }

    void controlSequence()
    {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        if (c == '\\' || c == '{' || c == '}') {
            ++pos_;
            text(c);
            return;
        }
        if (c == '\'') {
            ++pos_;
            hexByte();
            return;
        }
        // \* marks the current group as an ignorable destination.
        if (c == '*') {
            ++pos_;
            skipDestination();
            return;
        }
        std::string word;
        while (pos_ < in_.size() && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
            word += in_[pos_++];
        if (word.empty()) {
            ++pos_; // a control symbol such as \~ carries no text we keep
            return;
        }
        bool negative = false;
        bool hasNumber = false;
        long number = 0;
        if (pos_ < in_.size() && in_[pos_] == '-')
            negative = true, ++pos_;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            number = number * 10 + (in_[pos_++] - '0');
            hasNumber = true;
        }
        if (negative)
            number = -number;
        // One space after a control word is its delimiter, not text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        controlWord(word, hasNumber ? number : 0);
    }

    void controlWord(const std::string& word, long number)
    {
        // Marks the enclosing group, so everything up to its closing brace is dropped.
        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict") {
            skipDestination();
        } else if (word == "par") {
            emit("\r\n");
        } else if (word == "line") {
            emit("\n");
        } else if (word == "tab") {
            emit("\t");
        } else if (word == "uc") {
            fallbackLength_ = static_cast<int>(number);
        } else if (word == "u") {
            // The parameter is signed 16-bit; casting it back to uint16 turns -3 into 0xFFFD,
            // reversing appendUnicodeEscape.
            unicode(static_cast<std::uint32_t>(static_cast<std::uint16_t>(number)));
            fallback_ = fallbackLength_;
        }
    }

    void emit(const char* text)
    {
        if (!skipping())
            out_ += text;
    }

    void unicode(std::uint32_t unit)
    {
        if (skipping())
            return;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
            return;
        }
        // Joins a waiting high surrogate with this low one: 0xD83D then 0xDE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
            appendUtf8(out_, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
            return;
        }
        // Any other unit drops a waiting high surrogate, and the unit is passed to appendUtf8 as
        // it is.
        highSurrogate_ = 0;
        appendUtf8(out_, unit);
    }

    void hexByte()
    {
        unsigned value = 0;
        for (int k = 0; k < 2 && pos_ < in_.size(); ++k, ++pos_) {
            const char h = in_[pos_];
            value = value * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        // The byte goes through text(), so it counts as a fallback character and is dropped inside
        // skipped groups.
        text(static_cast<char>(value));
    }

    void skipDestination()
    {
        // With no open group, nothing is marked.
        if (!skipStack_.empty())
            skipStack_.back() = true;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::string out_;
    std::vector<bool> skipStack_;
    int fallbackLength_ = 1;
    int fallback_ = 0;
    std::uint32_t highSurrogate_ = 0;
};
} // namespace

std::string richTextToPlain(std::string_view document)
{
    // Text without the signature, such as a plain string, is returned unchanged.
    if (document.substr(0, 5) != "{\\rtf")
        return std::string(document);
    return RichTextReader(document).read();
}
