#include "core/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kuvix {

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

} // namespace kuvix
