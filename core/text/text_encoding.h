#pragma once
// File bytes are kept byte for byte in the scene (labels, object names, keywords), so a
// file written on the old platform (Windows-1252) and one written today (UTF-8) both round
// trip unchanged. Only where such bytes reach the screen or a report are they decoded.
#include <string>
#include <string_view>

namespace kuvix {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text for display: unchanged when they are valid UTF-8, otherwise
// decoded as Windows-1252 (the five codes that page leaves unassigned become the C1
// controls of the same value, as the platform did).
std::string displayText(std::string_view bytes);

} // namespace kuvix
