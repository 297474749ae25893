#include "core/text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace kuvix {

namespace {

constexpr int significantDigits = 15;

// The decimal digits of a magnitude rounded to 15 significant digits, half away from zero
// on the exact value, with the decimal exponent of the first digit (value = 0.d1d2... x
// 10^exponent); trailing zeros removed.
struct Digits {
    char text[significantDigits + 2] = {};
    int length = 0;
    int exponent = 0;
};

// Reads "d.ddde±x" (or "de±x") as written by std::to_chars in scientific form: the digits
// without the point, and the exponent of the first digit plus one.
void readScientific(const char* begin, const char* end, char* digits, int& length, int& exponent)
{
    length = 0;
    const char* p = begin;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            digits[length++] = *p;
    int power = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, power);
    exponent = power + 1;
}

// Whether the magnitude equals the 16-digit decimal 0.d1..d16 x 10^exponent exactly: only
// then is its 16th digit 5 an exact half, to be rounded away from zero. With q the power of
// ten of the last digit, the decimal is m x 10^q; it is a double only when m x 10^q is
// m / 5^-q / 2^-q for q < 0 (5^-q divides m), which ldexp checks without rounding.
bool isExactDecimal(double magnitude, const char* digits, int exponent)
{
    std::uint64_t m = 0;
    for (int i = 0; i < 16; ++i)
        m = m * 10 + std::uint64_t(digits[i] - '0');
    const int q = exponent - 16;
    if (q >= 0) {
        if (magnitude >= 9.2e18) {
            // Far beyond the integers of 64 bits: the exact expansion decides.
            char exact[400];
            const auto result = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::fixed, 0);
            const std::size_t length = std::size_t(result.ptr - exact);
            for (std::size_t i = 16; i < length; ++i)
                if (exact[i] != '0')
                    return false;
            return length == std::size_t(exponent) && std::memcmp(exact, digits, 16) == 0;
        }
        std::uint64_t scaled = m;
        for (int i = 0; i < q; ++i)
            scaled *= 10;
        return magnitude == std::floor(magnitude) && std::uint64_t(magnitude) == scaled;
    }
    const int s = -q;
    if (s > 22)
        return false; // 5^23 is more than any m of 16 digits
    std::uint64_t five = 1;
    for (int i = 0; i < s; ++i)
        five *= 5;
    if (m % five != 0)
        return false;
    return std::ldexp(magnitude, s) == double(m / five);
}

Digits roundedDigits(double magnitude)
{
    Digits digits;
    // The shortest digits that read back as the same double. Up to 15 of them are the
    // rounding of the exact value too: with 53 bits the value lies much closer to them than
    // to any half-way point between 15-digit decimals. A denormal has fewer bits, and its
    // shortest digits can be far from it: it is always rounded from the exact value.
    char all[24] = {};
    int length = significantDigits + 1;
    int exponent = 0;
    if (magnitude >= std::numeric_limits<double>::min()) {
        char shortest[40];
        const auto result = std::to_chars(shortest, shortest + sizeof shortest, magnitude, std::chars_format::scientific);
        readScientific(shortest, result.ptr, all, length, exponent);
    }
    if (length > significantDigits) {
        // The exact value rounded to 15 digits; an exact tie would be rounded to even, but
        // a tie is a decimal of exactly 16 digits ending in 5, which is then the shortest.
        const bool tie = length == 16 && all[15] == '5' && isExactDecimal(magnitude, all, exponent);
        if (tie) {
            length = significantDigits;
            int i = significantDigits - 1;
            while (i >= 0 && all[i] == '9')
                all[i--] = '0';
            if (i >= 0) {
                ++all[i];
            } else {
                // 9.99...9 became 10.0...0: one digit more in front.
                all[0] = '1';
                ++exponent;
            }
        } else {
            char rounded[40];
            const auto fifteen = std::to_chars(rounded, rounded + sizeof rounded, magnitude,
                                               std::chars_format::scientific, significantDigits - 1);
            readScientific(rounded, fifteen.ptr, all, length, exponent);
        }
    }
    while (length > 1 && all[length - 1] == '0')
        --length;
    std::memcpy(digits.text, all, std::size_t(length));
    digits.length = length;
    digits.exponent = exponent;
    return digits;
}

char* copy(char* out, const char* text, std::size_t length)
{
    std::memcpy(out, text, length);
    return out + length;
}

} // namespace

char* formatNumberTo(char* out, double value)
{
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    if (std::isnan(value))
        return copy(out, "NaN", 3);
    if (std::isinf(value))
        return value < 0 ? copy(out, "-Inf", 4) : copy(out, "Inf", 3);

    const Digits digits = roundedDigits(std::fabs(value));
    if (value < 0)
        *out++ = '-';
    const int e = digits.exponent;
    if (e >= -5 && e <= 12) {
        if (e > 0) {
            for (int i = 0; i < e; ++i)
                *out++ = i < digits.length ? digits.text[i] : '0';
            if (digits.length > e) {
                *out++ = '.';
                out = copy(out, digits.text + e, std::size_t(digits.length - e));
            }
        } else {
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -e; ++i)
                *out++ = '0';
            out = copy(out, digits.text, std::size_t(digits.length));
        }
        return out;
    }
    *out++ = digits.text[0];
    *out++ = '.';
    if (digits.length > 1)
        out = copy(out, digits.text + 1, std::size_t(digits.length - 1));
    else
        *out++ = '0';
    const int shown = e - 1;
    const int magnitude = shown < 0 ? -shown : shown;
    *out++ = 'E';
    *out++ = shown < 0 ? '-' : '+';
    *out++ = char('0' + magnitude / 100);
    *out++ = char('0' + magnitude / 10 % 10);
    *out++ = char('0' + magnitude % 10);
    return out;
}

std::string formatNumber(double value)
{
    char text[maxNumberText];
    return std::string(text, formatNumberTo(text, value));
}

} // namespace kuvix
