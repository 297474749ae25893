/*
 * Turns chunks of text into lines and lines into fields. The line reader works in one buffer:
 * consumed text is dropped from its front, the next chunk is appended at its back, and a line
 * handed out is a view into it. The field splitter walks along such a view, so its fields too last
 * only until the next line is asked for.
 */
#include "convert/plg_text.h"

namespace kuvix {

namespace {

constexpr std::size_t refillBelow = 2000;
constexpr std::size_t bufferLimit = 32000;

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isCommentOrEmpty(std::string_view line)
{
    for (char c : line) {
        if (!isPlgBlank(c))
            return c == '#';
    }
    return true;
}

} // namespace

bool isPlgBlank(char c)
{
    return c == ' ' || c == '\t';
}

PlgLineReader::PlgLineReader(std::span<const std::string> chunks) : chunks(chunks)
{
    restart();
}

void PlgLineReader::restart()
{
    nextChunk = 0;
    buffer.clear();
    position = 0;
    appendNextChunk();
}

bool PlgLineReader::moreChunks() const
{
    return nextChunk < chunks.size() && !chunks[nextChunk].empty();
}

bool PlgLineReader::appendNextChunk()
{
    if (!moreChunks())
        return false;
    // Drops the text already consumed, so position goes back to 0 and views handed out earlier no
    // longer hold.
    buffer.erase(0, position);
    position = 0;
    buffer += chunks[nextChunk++];
    return true;
}

std::optional<std::string_view> PlgLineReader::nextLine()
{
    for (;;) {
        const std::size_t left = buffer.size() - position;
        // With 1500 characters left, a chunk of 30000 makes 31500 and is appended; one of 31000
        // would wait.
        if (left < refillBelow && moreChunks() && left + chunks[nextChunk].size() < bufferLimit)
            appendNextChunk();

        std::size_t end = position;
        while (end < buffer.size() && !isLineEnd(buffer[end]))
            ++end;
        // A line cut by the end of the buffer, or a CR whose LF may open the next chunk,
        // waits for the next chunk.
        const bool cut = end == buffer.size() || (buffer[end] == '\r' && end + 1 == buffer.size());
        // Appending shifts the buffer, so the search for the end starts over from the new
        // position.
        if (cut && appendNextChunk())
            continue;
        if (position == buffer.size())
            return std::nullopt;

        const std::string_view line(buffer.data() + position, end - position);
        std::size_t next = end;
        if (next < buffer.size()) {
            if (buffer[next] == '\r' && next + 1 < buffer.size() && buffer[next + 1] == '\n')
                ++next;
            ++next;
        }
        // Moves past the line before testing it, so a comment is not met again.
        position = next;
        if (!isCommentOrEmpty(line))
            return line;
    }
}

std::string_view PlgFields::next()
{
    std::size_t start = 0;
    while (start < remaining.size() && isPlgBlank(remaining[start]))
        ++start;
    std::size_t end = start;
    while (end < remaining.size() && !isPlgBlank(remaining[end]))
        ++end;
    const std::string_view field = remaining.substr(start, end - start);
    // The blank after the field stays: "12 7" gives "12" and leaves " 7".
    remaining.remove_prefix(end);
    return field;
}

std::string_view PlgFields::rest() const
{
    std::string_view text = remaining;
    while (!text.empty() && isPlgBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isPlgBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace kuvix
