#include "core/text/number_reading.h"
#include "core/text/read_3dl_text.h"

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

// A field shaped like a number a file may hold: blanks, a sign, whole and fraction digits
// (leading zeros and long runs included), an exponent, and something after.
std::string numberLikeField(std::mt19937& random)
{
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto digits = [&](int count) {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += char('0' + (pick(4) == 0 ? 0 : pick(10)));
        return text;
    };
    static const char* const blanks[] = {"", "", "", " ", "\t", "  "};
    static const char* const signs[] = {"", "", "-", "+"};
    static const char* const after[] = {"", "", "", ",", ",5", "x", "e", "e+", ".", " 1", "E-", ".5", "e1,2"};
    std::string field = std::string(blanks[pick(6)]) + signs[pick(4)] + digits(pick(4) == 0 ? pick(22) : pick(6));
    if (pick(2) == 0)
        field += "." + digits(pick(4) == 0 ? pick(25) : pick(6));
    if (pick(3) == 0)
        field += std::string(pick(2) ? "e" : "E") + signs[pick(4)] + std::to_string(pick(4) == 0 ? pick(400) : pick(30));
    return field + after[pick(13)];
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The one-pass reading (eight characters at a time where it can) against the general
// conversion it hands other numbers to: the same double, bit for bit (signed zeros
// included), and the same integer.
TEST(ReadNumber, QuickPassAgreesWithTheGeneralConversion)
{
    std::mt19937 random(2027);
    const char* const edges[] = {"0", "-0", "-0.0", "+0", "-", "+", ".", "-.", ".e5", "0e5", "-0e-400",
                                 "123456789012345", "1234567890123456", "0.000000000000000000001",
                                 "0.0000000000000000000001", "1e22", "1e23", "1e-22", "1e-23", "9007199254740993",
                                 "4.9e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "1e309",
                                 "000000000000000000000000001.5", "1.000000000000000000000000001", "5.e3", "1e0000000000005",
                                 "99999999999", "999999999999", "9999999999999", "2147483647", "2147483648",
                                 "-2147483648", "-2147483649", "  \t12", "12.5e1x"};
    auto check = [](const std::string& field) {
        const double general = readNumberGeneral(field);
        const double quick = readNumber(field);
        ASSERT_TRUE(sameDouble(quick, general)) << "field '" << field << "': " << quick << " vs " << general;
        ASSERT_EQ(readInteger(field), truncateToInt(general)) << "field '" << field << "'";
        // In a longer text, with digits after the field that may be read but never take
        // part: the same numbers, and the number's end within the field, before any comma.
        for (const char* after : {"", "7777777777777777", "0.5e5,1234567890123", "\r\n"}) {
            const std::string text = field + after;
            const std::string_view view(text.data(), field.size());
            const char* const readable = text.data() + text.size();
            const char* stop = nullptr;
            ASSERT_TRUE(sameDouble(readNumber(view, readable, stop), general)) << "field '" << field << "' + " << after;
            ASSERT_TRUE(stop >= view.data() && stop <= view.data() + view.size()) << field;
            ASSERT_EQ(std::string_view(view.data(), std::size_t(stop - view.data())).find(','), std::string_view::npos)
                << field;
            ASSERT_EQ(readInteger(view, readable, stop), truncateToInt(general)) << "field '" << field << "' + " << after;
            ASSERT_TRUE(stop >= view.data() && stop <= view.data() + view.size()) << field;
        }
    };
    for (const char* edge : edges)
        check(edge);
    for (int i = 0; i < 300000; ++i)
        check(numberLikeField(random));
}

// Data lines of random fields (numbers, empty fields, odd text), read with the one-pass
// field readers and the plain way, next() then readNumber or readInteger: the same values
// and the same rest after every field, also when no comma is left.
TEST(Fields, NumbersReadInOnePassAsFieldByField)
{
    std::mt19937 random(77);
    for (int i = 0; i < 50000; ++i) {
        std::string line;
        const int count = int(random() % 7);
        for (int k = 0; k < count; ++k)
            line += (k ? "," : "") + (random() % 5 == 0 ? std::string(random() % 2 ? "" : "ab") : numberLikeField(random));
        // The line stands in a text that goes on after it, as a line of a file does.
        const std::string text = line + "\r\n12345678901234567890";
        const std::string_view view(text.data(), line.size());
        Fields quick(view, text.data() + text.size()), plain(view);
        for (int k = 0; k < 8; ++k) {
            const bool integer = random() % 2 == 0;
            if (integer) {
                const std::int32_t expected = readInteger(plain.next());
                ASSERT_EQ(quick.nextInteger(), expected) << "line '" << line << "' field " << k;
            } else {
                const double expected = readNumber(plain.next());
                ASSERT_TRUE(sameDouble(quick.nextNumber(), expected)) << "line '" << line << "' field " << k;
            }
            ASSERT_EQ(quick.rest().data(), plain.rest().data()) << "line '" << line << "' field " << k;
            ASSERT_EQ(quick.rest().size(), plain.rest().size());
        }
        ASSERT_EQ(quick.restInteger(), readInteger(plain.rest())) << "line '" << line << "'";
        ASSERT_TRUE(sameDouble(quick.restNumber(), readNumber(plain.rest()))) << "line '" << line << "'";
        // The last field of a point line: "z" or "z,radius".
        Fields last(view, text.data() + text.size()), reference(view);
        bool movedPastComma = false;
        const double value = last.takeNumber(movedPastComma);
        const bool comma = reference.rest().find(',') != std::string_view::npos;
        ASSERT_EQ(movedPastComma, comma) << line;
        ASSERT_TRUE(sameDouble(value, comma ? readNumber(reference.next()) : readNumber(reference.rest()))) << line;
        ASSERT_EQ(last.rest().data(), reference.rest().data()) << line;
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
