#include "core/text/number_reading.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace kuvix {

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves p over the blanks and tabs before a number and over its sign: whether it is negative.
inline bool skipBlanksAndSign(const char*& p, const char* end)
{
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p != end && (*p == '+' || *p == '-'))
        return *p++ == '-';
    return false;
}

constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Numbers as files write them (a few digits, a point, a few more) are exact as a whole
// number times a power of ten that a double holds exactly; one multiplication or division
// then rounds correctly, as the general conversion would. Returns false for anything else.
bool readSimpleNumber(const char* p, const char* end, double& value)
{
    std::uint64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    for (; p != end && isDigit(*p); ++p) {
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
        digits += mantissa != 0;
    }
    if (p != end && *p == '.') {
        for (++p; p != end && isDigit(*p); ++p) {
            mantissa = mantissa * 10 + std::uint64_t(*p - '0');
            digits += mantissa != 0;
            --scale;
        }
    }
    if (p != end) {
        // Only an exponent may follow.
        if (*p != 'e' && *p != 'E')
            return false;
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        int exponent = 0;
        for (; p != end; ++p) {
            if (!isDigit(*p) || exponent > 1000)
                return false;
            exponent = exponent * 10 + (*p - '0');
        }
        scale += negative ? -exponent : exponent;
    }
    if (digits > 15 || scale < -22 || scale > 22)
        return false;
    const double whole = double(mantissa);
    value = scale < 0 ? whole / powersOfTen[-scale] : whole * powersOfTen[scale];
    return true;
}

constexpr std::uint64_t shiftsOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// The usual form of a number, read eight characters at a time: up to seven digits, a
// point and up to seven more, no exponent. False for any other form (or too little room to
// read), which the character loop then reads.
bool readShortNumber(const char* p, const char* end, const char* readable, double& value, const char*& stop)
{
    if (readable - p < 16)
        return false;
    const digits::DigitRun whole = digits::digitRun(p, end - p);
    if (whole.length == 8)
        return false;
    const char* q = p + whole.length;
    std::uint64_t mantissa = whole.value;
    int fractionDigits = 0;
    if (q != end && *q == '.') {
        const digits::DigitRun fraction = digits::digitRun(q + 1, end - q - 1);
        if (fraction.length == 8 || (fraction.length == 0 && whole.length == 0))
            return false;
        mantissa = mantissa * shiftsOfTen[fraction.length] + fraction.value;
        fractionDigits = fraction.length;
        q += 1 + fraction.length;
    } else if (whole.length == 0) {
        return false;
    }
    if (q != end && (*q == 'e' || *q == 'E'))
        return false;
    // Exact operands and one correctly rounded division, as in readSimpleNumber.
    value = double(mantissa) / powersOfTen[fractionDigits];
    stop = q;
    return true;
}

} // namespace

double readNumberGeneral(std::string_view field)
{
    const char* p = field.data();
    const char* const end = p + field.size();
    const bool negative = skipBlanksAndSign(p, end);
    // Find the extent of the number ourselves: from_chars would also accept "inf", "nan"
    // and hexadecimal forms, which a file never means.
    const char* const start = p;
    const char* q = p;
    while (q != end && isDigit(*q))
        ++q;
    bool anyDigit = q != start;
    if (q != end && *q == '.') {
        const char* fraction = q + 1;
        while (fraction != end && isDigit(*fraction))
            ++fraction;
        if (fraction != q + 1 || anyDigit) {
            anyDigit = anyDigit || fraction != q + 1;
            q = fraction;
        }
    }
    if (!anyDigit)
        return 0;
    if (q != end && (*q == 'e' || *q == 'E')) {
        const char* exponent = q + 1;
        if (exponent != end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        const char* digits = exponent;
        while (digits != end && isDigit(*digits))
            ++digits;
        if (digits != exponent)
            q = digits;
    }
    double value = 0;
    if (readSimpleNumber(start, q, value))
        return negative ? -value : value;
    const auto result = std::from_chars(start, q, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Rare: let the C library pick infinity or the nearest tiny value.
        const std::string copy(start, q);
        value = std::strtod(copy.c_str(), nullptr);
    } else if (result.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

double readNumber(std::string_view text, const char* readable, const char*& stop)
{
    // One pass over the number's characters: its extent as readNumberGeneral finds it,
    // and on the way the whole number and the power of ten it is to be scaled by.
    const char* p = text.data();
    const char* const end = p + text.size();
    stop = p;
    const bool negative = skipBlanksAndSign(p, end);
    const char* const start = p;
    double quick = 0;
    if (readShortNumber(start, end, readable, quick, stop))
        return negative ? -quick : quick;
    std::uint64_t mantissa = 0;
    int digits = 0; // significant digits, leading zeros not counted
    for (; p != end && isDigit(*p); ++p) {
        mantissa = mantissa * 10 + std::uint64_t(*p - '0');
        digits += mantissa != 0;
    }
    const bool whole = p != start;
    std::int64_t scale = 0;
    if (p != end && *p == '.' && (whole || (p + 1 != end && isDigit(p[1])))) {
        const char* const fraction = ++p;
        for (; p != end && isDigit(*p); ++p) {
            mantissa = mantissa * 10 + std::uint64_t(*p - '0');
            digits += mantissa != 0;
        }
        scale = -(p - fraction);
    } else if (!whole) {
        return 0;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool negativeExponent = false;
        if (q != end && (*q == '+' || *q == '-'))
            negativeExponent = *q++ == '-';
        const char* const exponentDigits = q;
        std::int64_t exponent = 0;
        for (; q != end && isDigit(*q); ++q)
            exponent = std::min<std::int64_t>(exponent * 10 + (*q - '0'), 1'000'000);
        if (q != exponentDigits) {
            scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }
    stop = p;
    if (digits > 15 || scale < -22 || scale > 22)
        return readNumberGeneral(text);
    // As readSimpleNumber: exact operands, one correctly rounded operation.
    const double value = scale < 0 ? double(mantissa) / powersOfTen[-scale] : double(mantissa) * powersOfTen[scale];
    return negative ? -value : value;
}

double readNumber(std::string_view field)
{
    const char* stop = nullptr;
    return readNumber(field, field.data() + field.size(), stop);
}

std::int32_t truncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double low = double(std::numeric_limits<std::int32_t>::min());
    constexpr double high = double(std::numeric_limits<std::int32_t>::max());
    if (value <= low)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= high)
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(value);
}

std::int32_t readIntegerGeneral(std::string_view text, const char* readable, const char*& stop)
{
    // Counts and point numbers are almost always plain digits: read them without the
    // detour through a double. Anything else (a fraction, an exponent, very many digits)
    // takes the general way.
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = skipBlanksAndSign(p, end);
    const char* const digits = p;
    if (readable - p >= 8) {
        // Up to seven digits, eight characters at a time.
        const digits::DigitRun run = digits::digitRun(p, end - p);
        const char* const after = p + run.length;
        if (run.length > 0 && run.length < 8 && (after == end || (*after != '.' && *after != 'e' && *after != 'E'))) {
            stop = after;
            const std::int64_t value = std::int64_t(run.value);
            return std::int32_t(negative ? -value : value);
        }
    }
    std::int64_t value = 0;
    while (p != end && isDigit(*p) && p - digits < 12)
        value = value * 10 + (*p++ - '0');
    const bool plain = p != digits && (p == end || (!isDigit(*p) && *p != '.' && *p != 'e' && *p != 'E'));
    if (!plain)
        return truncateToInt(readNumber(text, readable, stop));
    stop = p;
    return truncateToInt(double(negative ? -value : value));
}

std::int32_t readInteger(std::string_view field)
{
    const char* stop = nullptr;
    return readInteger(field, field.data() + field.size(), stop);
}

} // namespace kuvix
