#include "core/number_reading.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kuvix {

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

} // namespace

double readNumber(std::string_view field)
{
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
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

std::int32_t readInteger(std::string_view field)
{
    // Counts and point numbers are almost always plain digits: read them without the
    // detour through a double. Anything else (a fraction, an exponent, very many digits)
    // takes the general way.
    const char* p = field.data();
    const char* const end = p + field.size();
    while (p != end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const digits = p;
    std::int64_t value = 0;
    while (p != end && isDigit(*p) && p - digits < 12)
        value = value * 10 + (*p++ - '0');
    const bool plain = p != digits && (p == end || (!isDigit(*p) && *p != '.' && *p != 'e' && *p != 'E'));
    if (!plain)
        return truncateToInt(readNumber(field));
    return truncateToInt(double(negative ? -value : value));
}

} // namespace kuvix
