#pragma once
// The pieces of kuvtool's JSON output. File bytes are decoded for display first (UTF-8 when
// valid, else Windows-1252), so the output is always valid UTF-8.
#include "core/text/text_encoding.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kuvix::tool {

// A JSON string literal of the bytes, quotes included.
inline std::string jsonString(std::string_view bytes)
{
    const std::string text = displayText(bytes);
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

// A double in the shortest form that reads back as the same value; JSON has no infinity
// or NaN, so those are null.
inline std::string jsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

inline const char* jsonBool(bool value) { return value ? "true" : "false"; }

} // namespace kuvix::tool
