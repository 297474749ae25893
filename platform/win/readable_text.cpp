/*
 * Cuts text line by line into a new string, with one helper that walks bytes but counts
 * characters. A caption goes through it as a single line, line feeds included.
 */
#include "platform/win/readable_text.h"

namespace kuvix::win {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// UTF-8 continuation bytes have the form 10xxxxxx: of "é" (C3 A9) only C3 counts.
bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The line cut after `limit` characters, with the ellipsis when anything was cut.
void appendCut(std::string& out, std::string_view line, std::size_t limit)
{
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < line.size()) {
        // The count rises only at a character's first byte, so with a limit of 256 the loop stops
        // right before the 257th character.
        if (!continuesCharacter(line[end]) && characters++ == limit)
            break;
        ++end;
    }
    out.append(line.substr(0, end));
    if (end < line.size()) {
        out.append(ellipsis);
        // A CR LF line end stays the line end it was.
        if (line.back() == '\r')
            out.push_back('\r');
    }
}

} // namespace

std::string readableText(std::string_view text)
{
    std::string out;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Reached only while text remains: 40 lines ending in LF get no ellipsis, a 41st does.
        if (lines == readableLineCount) {
            out.append(ellipsis);
            break;
        }
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        appendCut(out, text.substr(start, end - start), readableLineLength);
        ++lines;
        if (feed == std::string_view::npos)
            break;
        out.push_back('\n');
        start = feed + 1;
    }
    return out;
}

std::string readableCaption(std::string_view caption)
{
    std::string out;
    appendCut(out, caption, readableLineLength);
    return out;
}

} // namespace kuvix::win
