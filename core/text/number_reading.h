#pragma once
// Numbers in 3DL (and PLG) files are read forgivingly: a malformed field never stops a
// load, it reads as whatever number its beginning holds, or 0.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kuvix {

// The number at the start of a field: blanks (spaces and tabs) are skipped, then an
// optional sign, digits, an optional decimal point with a fraction and an optional exponent
// ("e" or "E", an optional sign, digits) are taken; reading stops at the first character
// that does not fit ("12abc" reads as 12, "1e" as 1, "-.5" as -0.5). A field without
// digits reads as 0. Exponents beyond the double range give infinity or zero. Never throws.
double readNumber(std::string_view field);

// readNumber, telling where the number ended: `stop` points just past the text the number
// took (blanks and sign included), or at the start of the text when it took none. No
// comma is ever part of a number, so a field of a data line reads the same from the rest
// of the line as alone, and its comma lies at or after `stop`. The bytes from the text's
// end up to `readable` (at or after it) may be read, though they never take part: with
// room to read eight characters at a time the usual numbers are read without a loop.
double readNumber(std::string_view text, const char* readable, const char*& stop);

// The general conversion that readNumber hands every number to that is not of the usual
// short form; it reads every number the same, only slower.
double readNumberGeneral(std::string_view field);

// A count, colour component or point number: the value truncated toward zero, saturated at
// the limits of 32 bits; NaN gives 0.
std::int32_t truncateToInt(double value);

// readNumber followed by truncateToInt (fields that hold plain digits are read directly).
std::int32_t readInteger(std::string_view field);
// readInteger, with `readable` and `stop` as for readNumber. The usual count or point
// number (up to seven plain digits) is read here, inline; the rest by readIntegerGeneral.
inline std::int32_t readInteger(std::string_view text, const char* readable, const char*& stop);
std::int32_t readIntegerGeneral(std::string_view text, const char* readable, const char*& stop);

namespace digits {

// Eight characters at once, for the digit runs of the usual numbers: a loop over the
// characters mispredicts its end once a number, as numbers end at varying places.
struct DigitRun {
    int length;          // digits at p, 0..8, none beyond the text's end
    std::uint64_t value; // their value when length < 8
};

// p + 8 must be readable; `available` characters from p belong to the text.
inline DigitRun digitRun(const char* p, std::ptrdiff_t available)
{
    std::uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    if constexpr (std::endian::native == std::endian::big)
        chunk = __builtin_bswap64(chunk); // the first character in the lowest byte
    const std::uint64_t x = chunk ^ 0x3030303030303030u; // a digit becomes its value
    // A byte is no digit when its high half is set or adding 6 carries out of its low half.
    // A carry out of a byte that is no digit can only mark later bytes, and only the first
    // byte that is no digit counts.
    const std::uint64_t notDigit = (x | (x + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
    int length = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    if (available < length)
        length = int(std::max<std::ptrdiff_t>(available, 0));
    if (length == 0 || length == 8)
        return DigitRun{length, 0};
    // The digits moved to the top with zero digits before them, then summed in pairs,
    // fours and the eight.
    std::uint64_t v = x << (8 * (8 - length));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
        32;
    return DigitRun{length, v};
}

} // namespace digits

inline std::int32_t readInteger(std::string_view text, const char* readable, const char*& stop)
{
    const char* const p = text.data();
    const char* const end = p + text.size();
    if (readable - p >= 8) {
        const digits::DigitRun run = digits::digitRun(p, end - p);
        const char* const after = p + run.length;
        if (run.length > 0 && run.length < 8 && (after == end || (*after != '.' && *after != 'e' && *after != 'E'))) {
            stop = after;
            return std::int32_t(run.value);
        }
    }
    return readIntegerGeneral(text, readable, stop);
}

} // namespace kuvix
