/*
 * Checks the reading of numbers from text fields: the longest number at the start counts, the rest
 * is ignored, and a field without one gives 0. Fixed cases pin the edges, random fields are
 * compared with strtod, and the integer form must equal the double cut toward zero and held within
 * 32 bits.
 */
#include "core/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace kuvix {
namespace {

TEST(ReadNumber, TakesTheLongestNumberAtTheStartAndStops)
{
    struct Case {
        const char* field;
        double value;
    };
    // An exponent without digits is left unread, so "1e+" gives 1. The fields "inf", "nan" and
    // "0x10" differ from strtod, which would read them as infinity, not-a-number and 16.
    const Case cases[] = {
        {"12", 12},         {"  -3.5", -3.5},     {"+7", 7},          {"1.5e3", 1500},
        {"2E-2", 0.02},     {"1e", 1},            {"1e+", 1},         {"12abc", 12},
        {"-.5", -0.5},      {"5.", 5},            {".", 0},           {"-", 0},
        {"", 0},            {"abc", 0},           {"\t4", 4},         {"3,4", 3},
        {"0.1", 0.1},       {"1 2", 1},           {"inf", 0},         {"nan", 0},
        {"0x10", 0},        {"12\r", 12},         {"1.2.3", 1.2},     {"--1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNumber(c.field), c.value) << "field '" << c.field << "'";
}

TEST(ReadNumber, ExponentsBeyondTheRangeGiveInfinityOrZero)
{
    EXPECT_EQ(readNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("1e-999"), 0.0);
}

// Fields as files write them and odd ones, read by the quick way and by the C library.
TEST(ReadNumber, AgreesWithTheCLibraryOnEveryDigitString)
{
    // The fixed seed gives the same fields on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    // Digits fill 40 of the 49 places, so that many fields hold long numbers. Without i and n, no
    // field can spell infinity or not-a-number.
    const char alphabet[] = "0123456789012345678901234567890123456789..eE+-, a"; // no x: strtod reads hexadecimal
    for (int i = 0; i < 200000; ++i) {
        std::string field;
        const int length = int(random() % 24);
        for (int k = 0; k < length; ++k)
            field += alphabet[random() % (sizeof alphabet - 1)];
        const double expected = std::strtod(field.c_str(), nullptr);
        const double read = readNumber(field);
        // Comparing bytes also catches a lost sign of zero: "-0" must give -0.0, which == would
        // accept as 0.0.
        ASSERT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << "field '" << field << "': " << read << " vs " << expected;
        ASSERT_EQ(readInteger(field), truncateToInt(expected)) << "field '" << field << "'";
    }
}

TEST(TruncateToInt, TruncatesTowardZeroAndSaturates)
{
    EXPECT_EQ(truncateToInt(2.9), 2);
    EXPECT_EQ(truncateToInt(-2.9), -2);
    // A plain cast of a double outside the integer range is undefined in C++, so the limits and
    // not-a-number need results of their own.
    EXPECT_EQ(truncateToInt(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(truncateToInt(-1e300), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
    EXPECT_EQ(readInteger("255.9"), 255);
}

} // namespace
} // namespace kuvix
