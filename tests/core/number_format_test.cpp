#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace kuvix {
namespace {

// The formatter as it was before it used std::to_chars: the value printed with 21 digits by
// snprintf, and with 800 when the digits after the 15th read 5 and zeros, then rounded half
// away from zero by hand. Slow, and the reference the fast one must equal on every value.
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

std::string referenceFormat(double value)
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



struct NumberCase {
    double value;
    const char* text;
};

class NumberFormatTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTest, WritesTheShortestFifteenDigitForm)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value), c.text) << "value " << std::scientific << c.value;
}

// The exponent form keeps a digit after the point and at least three exponent digits, as in
// 1.0E+012. Rounding comes before the form is final: 9999999999999.999 has sixteen digits, rounds
// up to 1 followed by thirteen zeros and gives 1.0E+013. Of the halfway cases, 1000000000000005
// tells the rules apart, since rounding half to even would give 1.0E+015.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatTest,
    ::testing::Values(
        // plain forms
        NumberCase{0.0, "0"}, NumberCase{-0.0, "0"}, NumberCase{-2, "-2"}, NumberCase{1.5, "1.5"},
        NumberCase{1234.5, "1234.5"}, NumberCase{350, "350"}, NumberCase{0.1 + 0.2, "0.3"},
        NumberCase{-0.00001, "-0.00001"}, NumberCase{0.000001, "0.000001"},
        NumberCase{0.05, "0.05"}, NumberCase{123.45, "123.45"},
        // the boundaries of the plain form: twelve integer digits, five zeros after the point
        NumberCase{999999999999.0, "999999999999"}, NumberCase{999999999999.5, "999999999999.5"},
        NumberCase{1e12, "1.0E+012"}, NumberCase{-1e12, "-1.0E+012"},
        NumberCase{0.0000001, "1.0E-007"}, NumberCase{2.5e-7, "2.5E-007"},
        NumberCase{1e20, "1.0E+020"}, NumberCase{1.2345e300, "1.2345E+300"},
        NumberCase{5e-324, "4.94065645841247E-324"},
        // fifteen significant digits, the 16th rounds half away from zero
        NumberCase{1.0 / 3.0, "0.333333333333333"}, NumberCase{2.0 / 3.0, "0.666666666666667"},
        NumberCase{123456789012345.6, "1.23456789012346E+014"},
        NumberCase{1000000000000005.0, "1.00000000000001E+015"},
        NumberCase{1000000000000015.0, "1.00000000000002E+015"},
        NumberCase{-1000000000000005.0, "-1.00000000000001E+015"},
        NumberCase{0.9999999999999999, "1"}, NumberCase{9999999999999.99, "9.99999999999999E+012"},
        NumberCase{9999999999999.999, "1.0E+013"},
        NumberCase{99999.99999999999, "100000"}));

TEST(NumberFormat, FifteenDigitsSurviveTheTextForm)
{
    for (double value : {0.1, 1.0 / 7.0, -123.456789012345, 6.02214076e23, 1.602e-19, 42.0}) {
        const double back = std::strtod(formatNumber(value).c_str(), nullptr);
        // Fifteen digits don't always restore the exact double. Rounding the last one shifts the
        // value by at most 5e-15 of its size, so the tolerance scales with the value.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-14) << formatNumber(value);
    }
}

// Values where the fast formatter could part from the reference: the ties of the 16th digit
// (halves of 14-digit integers, 16-digit integers ending in 5, quarters and eighths), the
// neighbours of the boundaries of the plain form, denormals, the ends of the range, and
// random bit patterns and random decimals of 15 to 17 digits.
std::vector<double> probeValues()
{
    std::vector<double> values{0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
                               std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::epsilon(), 1.0, 0.1, 0.5, 9.5, 12345678901234.5,
                               -12345678901234.5, 99999999999999.5, 1234567890123.25, 123456789012.125,
                               999999999999999.5, 9999999999999995.0, 1e15 + 5, 1e16 + 10, 1e21, 1e22, 1e23};
    for (double boundary : {1e-5, 1e-6, 1e12, 1e13, 1e15, 1e16, 1e17, 1e-300, 1e300}) {
        double below = boundary, above = boundary;
        for (int step = 0; step < 8; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, std::numeric_limits<double>::infinity());
            values.insert(values.end(), {below, above, -below, -above});
        }
        values.push_back(boundary);
        values.push_back(boundary * (1 - 5e-16));
        values.push_back(boundary * 0.99999999999999995);
        values.push_back(boundary * 9.999999999999995);
    }
    std::mt19937_64 random(23);
    for (int i = 0; i < 200; ++i) {
        // Halves, quarters and eighths of integers of 13 to 15 digits: ties on the 16th digit.
        const double whole = double(random() % 900000000000000ULL + 1000000000000ULL);
        values.push_back(whole + 0.5);
        values.push_back(whole / 10 + 0.25);
        values.push_back(whole / 100 + 0.125);
        values.push_back(double(random() % 900000000000000ULL + 100000000000000ULL) * 10 + 5);
    }
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
    }
    std::uniform_int_distribution<int> digits(15, 17), power(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        char text[64];
        const int n = digits(random);
        std::uint64_t mantissa = random() % 9 + 1;
        for (int d = 1; d < n && d < 17; ++d)
            mantissa = mantissa * 10 + random() % 10;
        std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), power(random) - n);
        values.push_back(std::strtod(text, nullptr));
        values.push_back(-values.back());
    }
    std::uniform_real_distribution<double> model(-2000, 2000);
    for (int i = 0; i < 20000; ++i)
        values.push_back(model(random));
    return values;
}

TEST(NumberFormat, EqualsTheFormerFormatterOnEveryProbe)
{
    for (double value : probeValues()) {
        const std::string expected = referenceFormat(value);
        ASSERT_EQ(formatNumber(value), expected) << "value " << std::hexfloat << value << " (" << std::defaultfloat
                                                 << std::setprecision(17) << value << ")";
        char text[maxNumberText];
        ASSERT_EQ(std::string(text, formatNumberTo(text, value)), expected);
    }
}

} // namespace
} // namespace kuvix
