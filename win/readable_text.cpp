/*
 * Shortens text for display in two passes per line: long runs without blanks lose their middle
 * first, then the resulting line is cut if it is still too long. readableText feeds its lines one
 * by one through appendLine and stops after the permitted number. readableCaption sends the whole
 * caption through once, without splitting it at line feeds.
 */
#include "win/readable_text.h"

#include <vector>

namespace kuvix::win {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6";

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character. The
// ellipsis, three bytes long, thus counts as one.
bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
bool isBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r'; }

// The byte offsets at which the characters of the text start.
std::vector<std::size_t> characterStarts(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (startsCharacter(text[i]))
            starts.push_back(i);
    return starts;
}

// A word of more than readableWordLength characters as its start, the ellipsis and its end.
void appendWord(std::string& out, std::string_view word)
{
    const std::vector<std::size_t> starts = characterStarts(word);
    if (starts.size() <= readableWordLength) {
        out.append(word);
        return;
    }
    // Head 39, ellipsis 1 and tail 40 make 80 characters. A word of 100 keeps characters 0 to 38
    // and 60 to 99.
    const std::size_t head = readableWordLength / 2 - 1;
    const std::size_t tail = readableWordLength - head - 1;
    out.append(word.substr(0, starts[head]));
    out.append(ellipsis);
    out.append(word.substr(starts[starts.size() - tail]));
}

// One line with its long words shortened and cut after readableLineLength characters.
void appendLine(std::string& out, std::string_view line)
{
    std::string shortened;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start;
        const bool blank = isBlank(line[start]);
        while (end < line.size() && isBlank(line[end]) == blank)
            ++end;
        if (blank)
            shortened.append(line.substr(start, end - start));
        else
            appendWord(shortened, line.substr(start, end - start));
        start = end;
    }
    // Noted before the cut, which would drop the CR along with the end of the line.
    const bool crEnd = !shortened.empty() && shortened.back() == '\r';
    const std::vector<std::size_t> starts = characterStarts(shortened);
    if (starts.size() <= readableLineLength) {
        out.append(shortened);
        return;
    }
    out.append(std::string_view(shortened).substr(0, starts[readableLineLength]));
    out.append(ellipsis);
    // A CR LF line end stays the line end it was.
    if (crEnd)
        out.push_back('\r');
}

} // namespace

std::string readableText(std::string_view text)
{
    std::string out;
    std::size_t lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Tested only while text remains, so exactly 40 lines ending in a line feed get no
        // ellipsis.
        if (lines == readableLineCount) {
            out.append(ellipsis);
            break;
        }
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        appendLine(out, text.substr(start, end - start));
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
    appendLine(out, caption);
    return out;
}

} // namespace kuvix::win
