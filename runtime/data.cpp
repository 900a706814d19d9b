/*
 * Builds TData values and converts them between integer, real, text and stream forms, and handles
 * the chains of records linked through next. The make functions set the tag and clear next before
 * writing one field, so each builder starts from a default TData and fills it. The to functions
 * switch on the tag and fall back to 0, -1, an empty text or nullptr for tags they do not read.
 * Reals are written as text through a whole-number path before the general fifteen-digit
 * formatting, and read back by a hand-written parser. Chains are released record by record and
 * copied deep.
 */
#include "runtime/data.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

void makeStream(TData& d, Stream* s)
{
    // makeNull resets only the tag and next; integer and text keep whatever they held.
    makeNull(d);
    d.tag = tagStream;
    d.stream = s;
}

TData nullData() { return TData{}; }

TData integerData(std::int32_t n)
{
    TData d;
    makeInteger(d, n);
    return d;
}

TData stringData(Str s)
{
    TData d;
    makeString(d, std::move(s));
    return d;
}

TData realData(double x)
{
    TData d;
    makeReal(d, x);
    return d;
}

// Reads an optional leading minus, digits with at most one point, and an optional exponent after E
// or e; any other character is skipped, and a second point ends the number. For "12.5", r is 12
// when the point is seen, then the 5 adds 5 × 10^-1. An empty text gives 0.
double stringToReal(std::string_view s)
{
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        i = 1;
    double r = 0.0;
    int decimals = -1; // -1 until the point is seen
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            if (decimals < 0) {
                r = r * 10.0 + (c - '0');
            } else {
                ++decimals;
                r += (c - '0') * std::pow(10.0, -decimals);
            }
        } else if (c == '.') {
            if (decimals >= 0)
                break;
            decimals = 0;
        } else if (c == 'E' || c == 'e') {
            // The exponent comes from the rest of the text through stringToInteger, and nothing
            // after it is read.
            r *= std::pow(10.0, stringToInteger(s.substr(i + 1)));
            break;
        }
    }
    return negative ? -r : r;
}

namespace {
constexpr std::size_t wholeNumberSpace = 24;

// Whole numbers below 10^15 (sums and counts) have at most fifteen digits, all exact: they are
// written as they are, into `out`, and the length is answered; 0 for any other number. 9.8 M of
// 52 M instructions a conversion (19 %) against the general formatting, which gives the same digits.
std::size_t writeWholeNumber(double x, char (&out)[wholeNumberSpace])
{
    // NaN and infinities fail the first test, since every comparison with NaN is false; the round
    // trip through int64 rejects any fraction.
    if (!(std::fabs(x) < 1e15) || static_cast<double>(static_cast<std::int64_t>(x)) != x)
        return 0;
    return static_cast<std::size_t>(std::to_chars(out, out + wholeNumberSpace, static_cast<std::int64_t>(x)).ptr - out);
}
} // namespace

std::string realToString(double x)
{
    if (x == 0.0)
        return "0";
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";

    char whole[wholeNumberSpace];
    if (const std::size_t length = writeWholeNumber(x, whole))
        return std::string(whole, length);

    // Fifteen significant digits, rounded to nearest, and the decimal exponent.
    char buffer[32] = {};
    // With precision 14 the text is one digit, a point, fourteen digits, then e and a signed
    // exponent, so the digits sit at 0 and 2 to 15 and the exponent starts at 17: 3.25 reads
    // 3.25000000000000e+00.
    std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(x), std::chars_format::scientific, 14);
    char significand[15];
    significand[0] = buffer[0];
    for (int k = 1; k < 15; ++k)
        significand[k] = buffer[k + 1];
    const std::string_view digits(significand, sizeof significand);
    const int exponent = std::atoi(buffer + 17);
    const int integerDigits = exponent + 1;

    std::string out;
    if (x < 0)
        out += '-';
    // Values of 10^14 and above keep all fifteen digits, padded with zeros to their length: 1.5e20
    // gives fifteen digits and six zeros.
    if (integerDigits >= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(integerDigits - 15), '0');
        return out;
    }
    // Trailing zeros are dropped; the leading digit of a nonzero number is never 0, so last stays
    // at least 0.
    int last = 14;
    while (last >= 0 && digits[last] == '0')
        --last;
    // For 3.25 the trimmed digits are 325 and integerDigits is 1, giving 3.25; with nothing left
    // after the integer digits no point is written.
    if (integerDigits > 0) {
        out += digits.substr(0, static_cast<std::size_t>(integerDigits));
        if (last >= integerDigits) {
            out += '.';
            out += digits.substr(static_cast<std::size_t>(integerDigits), static_cast<std::size_t>(last + 1 - integerDigits));
        }
    } else {
        // Below 1 the exponent sets the zeros after the point: 0.0125 has exponent -2, so one
        // zero, then 125.
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits.substr(0, static_cast<std::size_t>(last + 1));
    }
    return out;
}

std::int32_t roundToInt32(double x)
{
    if (!std::isfinite(x))
        return 0;
    // Ties to even, then the low 32 bits of the integer, whatever its size.
    double wrapped = std::fmod(std::nearbyint(x), 4294967296.0);
    // fmod keeps the sign of x, so a negative remainder is moved up by 2^32: -1 becomes
    // 4294967295, whose low 32 bits read as -1.
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

Str toString(const TData& d)
{
    switch (d.tag) {
    case tagInteger: {
        // Sixteen bytes hold the longest int32, -2147483648, at eleven characters.
        char buffer[16];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, d.integer).ptr;
        return Str(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    case tagString:
        return d.string;
    case tagReal: {
        // Whole reals, zero included, take the short path here without building a std::string.
        char whole[wholeNumberSpace];
        if (const std::size_t length = writeWholeNumber(d.real, whole))
            return Str(std::string_view(whole, length));
        return Str(realToString(d.real));
    }
    // Null, stream and every other tag give an empty text.
    default:
        return Str();
    }
}

std::int32_t toInteger(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        return d.integer;
    case tagString:
        return stringToInteger(d.string.view());
    case tagReal:
        return roundToInt32(d.real);
    default:
        return 0;
    }
}

double toReal(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        return d.integer;
    case tagString:
        return stringToReal(d.string.view());
    case tagReal:
        return d.real;
    default:
        return 0.0;
    }
}

std::int32_t toIndex(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        return d.integer;
    case tagReal:
        return roundToInt32(d.real);
    case tagString: {
        const std::string_view s = d.string.view();
        const std::int32_t value = stringToInteger(s);
        // A text that is empty, or parses to 0 without starting with '0', gives -1, keeping a text
        // with no number apart from a real 0.
        if (s.empty() || (value == 0 && s[0] != '0'))
            return -1;
        return value;
    }
    default:
        return -1;
    }
}

Stream* toStream(const TData& d) { return d.tag == tagStream ? d.stream : nullptr; }

// Only the integer 0 is false: null, an empty text and the real 0.0 are all true.
bool isTrue(const TData& d) { return !(d.tag == tagInteger && d.integer == 0); }

void data_detail::freeRecords(TData* record)
{
    while (record) {
        // The link is read before delete, since the record is gone after it.
        TData* following = record->next;
        delete record;
        record = following;
    }
}

void copyChain(TData& destination, const TData& source)
{
    // The plain copy takes source's next too, so each step below replaces a shared link with a
    // fresh copy of its record; any chain destination held before is overwritten, not released,
    // which is why store frees it first.
    destination = source;
    TData* last = &destination;
    // A null record ends the chain even if its next is set, and the final assignment cuts anything
    // after it.
    while (last->tag != tagNull && last->next) {
        TData* copy = new TData(*last->next);
        last->next = copy;
        last = copy;
    }
    last->next = nullptr;
}
