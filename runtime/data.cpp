#include "runtime/data.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

void makeStream(TData& d, Stream* s)
{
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

double stringToReal(std::string_view s)
{
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        i = 1;
    // Digits alone, up to fifteen of them (the usual sums and counts): the whole number is exact,
    // as the general walk below would build it digit by digit.
    if (s.size() - i <= 15) {
        std::uint64_t whole = 0;
        std::size_t at = i;
        while (at < s.size() && s[at] >= '0' && s[at] <= '9')
            whole = whole * 10 + static_cast<std::uint64_t>(s[at++] - '0');
        if (at == s.size()) {
            const auto r = static_cast<double>(whole);
            return negative ? -r : r;
        }
    }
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
            r *= std::pow(10.0, stringToInteger(s.substr(i + 1)));
            break;
        }
    }
    return negative ? -r : r;
}

namespace {
// Below 10^15 a whole number has at most fifteen digits, all exact. Decided by a conversion to
// 64 bits and back, which needs no call to the library's trunc.
bool isSmallWholeNumber(double x)
{
    return std::fabs(x) < 1e15 && static_cast<double>(static_cast<std::int64_t>(x)) == x;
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

    // Whole numbers below 10^15 have at most fifteen digits, all exact: they are written as
    // they are, the common case of sums and counts, without the general formatting below.
    if (isSmallWholeNumber(x)) {
        char whole[24];
        char* end = std::to_chars(whole, whole + sizeof whole, static_cast<std::int64_t>(x)).ptr;
        return std::string(whole, end);
    }

    // Fifteen significant digits, rounded to nearest, and the decimal exponent.
    char buffer[32] = {};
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
    if (integerDigits >= 15) {
        out += digits;
        out.append(static_cast<std::size_t>(integerDigits - 15), '0');
        return out;
    }
    int last = 14;
    while (last >= 0 && digits[last] == '0')
        --last;
    if (integerDigits > 0) {
        out += digits.substr(0, static_cast<std::size_t>(integerDigits));
        if (last >= integerDigits) {
            out += '.';
            out += digits.substr(static_cast<std::size_t>(integerDigits), static_cast<std::size_t>(last + 1 - integerDigits));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-integerDigits), '0');
        out += digits.substr(0, static_cast<std::size_t>(last + 1));
    }
    return out;
}

std::int32_t roundToInt32(double x)
{
    // Whole numbers, the usual sums and counts, need no rounding: their low 32 bits are those of
    // the 64-bit integer.
    if (std::fabs(x) < 9.0e18) {
        const auto whole = static_cast<std::int64_t>(x);
        if (static_cast<double>(whole) == x)
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole)));
    }
    if (!std::isfinite(x))
        return 0;
    // Ties to even, then the low 32 bits of the integer, whatever its size.
    double wrapped = std::fmod(std::nearbyint(x), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

namespace {
// The texts of numbers beyond the word's reach, out of line: their buffers and library calls would
// otherwise give every conversion a stack frame.
[[gnu::noinline]] Str integerText(std::int32_t n)
{
    char buffer[16];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return Str(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

[[gnu::noinline]] Str realText(double x)
{
    if (isSmallWholeNumber(x)) {
        char buffer[24];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(x)).ptr;
        return Str(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    }
    return Str(realToString(x));
}
} // namespace

Str data_detail::nonStringToString(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        if (d.integer >= 0 && d.integer < 1000000)
            return Str::decimal(static_cast<std::uint32_t>(d.integer));
        return integerText(d.integer);
    case tagString:
        return d.string;
    case tagReal: {
        // Whole numbers, the usual sums and counts, are written straight into the Str.
        const double x = d.real;
        if (x >= 0.0 && x < 1e6) {
            const auto whole = static_cast<std::uint32_t>(x);
            if (whole == x)
                return Str::decimal(whole);
        }
        return realText(x);
    }
    default:
        return Str();
    }
}

std::int32_t data_detail::nonIntegerToInteger(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        return d.integer;
    case tagString: {
        // A sum or a count read back from its text: decimal digits alone, read from the word.
        std::uint32_t value;
        if (d.string.shortDecimal(value))
            return static_cast<std::int32_t>(value);
        return stringToInteger(d.string.view());
    }
    case tagReal:
        return roundToInt32(d.real);
    default:
        return 0;
    }
}

double data_detail::nonRealToReal(const TData& d)
{
    switch (d.tag) {
    case tagInteger:
        return d.integer;
    case tagString: {
        std::uint32_t value;
        if (d.string.shortDecimal(value))
            return value;
        return stringToReal(d.string.view());
    }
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
        if (s.empty() || (value == 0 && s[0] != '0'))
            return -1;
        return value;
    }
    default:
        return -1;
    }
}

Stream* toStream(const TData& d) { return d.tag == tagStream ? d.stream : nullptr; }

bool isTrue(const TData& d) { return !(d.tag == tagInteger && d.integer == 0); }

void data_detail::freeRecords(TData* record)
{
    while (record) {
        TData* following = record->next;
        delete record;
        record = following;
    }
}

void copyChain(TData& destination, const TData& source)
{
    destination = source;
    TData* last = &destination;
    while (last->tag != tagNull && last->next) {
        TData* copy = new TData(*last->next);
        last->next = copy;
        last = copy;
    }
    last->next = nullptr;
}
