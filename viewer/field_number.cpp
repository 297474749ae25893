#include "viewer/field_number.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace kuvix::viewer {

double numberAtStart(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    bool negative = false;
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
    }
    // Only digits or a decimal point may begin a number: the words "inf" and "nan" that
    // from_chars would accept are not numbers a user types into a field.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.'))
        return 0;
    double value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Out of range is either far too large or far too small: the exponent's sign says which.
        std::string_view number(first, std::size_t(last - first));
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0;
    }
    (void)end;
    return negative ? -value : value;
}

} // namespace kuvix::viewer
