/*
 * Checks the text form of doubles: at most fifteen significant digits, no trailing zeros, and an
 * exponent form for values too large or too small for the plain one. A table pins exact strings,
 * and a second test reads the text back to bound the loss.
 */
#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kuvix {
namespace {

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

} // namespace
} // namespace kuvix
