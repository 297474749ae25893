#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kuvix {

namespace {

constexpr int significantDigits = 15;

// The decimal digits of |value| rounded to 15 significant digits, half away from zero on
// the exact 16th digit, with the decimal exponent of the first digit (value = 0.d1d2... x
// 10^exponent). Trailing zeros are removed.
struct Digits {
    char text[significantDigits + 1] = {};
    int length = 0;
    int exponent = 0;
};

Digits roundedDigits(double magnitude)
{
    // Twenty-one digits show the 16th digit and what follows closely enough to decide the
    // rounding, except when they read 5 followed by zeros: then the value may be an exact
    // half or just below or above it, and only the exact expansion can tell.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.20e", magnitude);
    std::vector<char> exact;
    const char* mantissa = buffer;
    const char* tail = buffer + 2 + (significantDigits - 1); // the 16th digit
    if (std::strncmp(tail, "500000", 6) == 0) {
        exact.resize(1100);
        std::snprintf(exact.data(), exact.size(), "%.800e", magnitude);
        mantissa = exact.data();
    }

    Digits digits;
    digits.text[0] = mantissa[0];
    for (int i = 1; i < significantDigits; ++i)
        digits.text[i] = mantissa[i + 1]; // skip the point
    const char* exponentText = std::strchr(mantissa, 'e');
    digits.exponent = std::atoi(exponentText + 1) + 1;

    if (mantissa[significantDigits + 1] >= '5') {
        int i = significantDigits - 1;
        while (i >= 0 && digits.text[i] == '9')
            digits.text[i--] = '0';
        if (i >= 0) {
            ++digits.text[i];
        } else {
            // 9.99...9 became 10.0...0: one digit more in front.
            digits.text[0] = '1';
            ++digits.exponent;
        }
    }
    digits.length = significantDigits;
    while (digits.length > 1 && digits.text[digits.length - 1] == '0')
        --digits.length;
    digits.text[digits.length] = '\0';
    return digits;
}

} // namespace

std::string formatNumber(double value)
{
    if (value == 0)
        return "0";
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";

    const Digits digits = roundedDigits(std::fabs(value));
    std::string text;
    if (value < 0)
        text += '-';
    const int e = digits.exponent;
    if (e >= -5 && e <= 12) {
        if (e > 0) {
            for (int i = 0; i < e; ++i)
                text += i < digits.length ? digits.text[i] : '0';
            if (digits.length > e) {
                text += '.';
                text.append(digits.text + e, std::size_t(digits.length - e));
            }
        } else {
            text += "0.";
            text.append(std::size_t(-e), '0');
            text.append(digits.text, std::size_t(digits.length));
        }
    } else {
        text += digits.text[0];
        text += '.';
        if (digits.length > 1)
            text.append(digits.text + 1, std::size_t(digits.length - 1));
        else
            text += '0';
        const int shown = e - 1;
        char exponent[16];
        std::snprintf(exponent, sizeof exponent, "E%c%03d", shown < 0 ? '-' : '+', shown < 0 ? -shown : shown);
        text += exponent;
    }
    return text;
}

} // namespace kuvix
