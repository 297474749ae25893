#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kuvix {

// The lines and fields of a PLG file (REND386 polygon format):
//
//   file     := object*
//   object   := header vertex{nv} polygon{np}
//   header   := name nv np [rest]
//   vertex   := x y z [rest]
//   polygon  := colour n index{n} [rest]        index 0 is the object's first vertex
//
// Fields are separated by one or more blanks (spaces or tabs). Lines end with CR LF; a
// lone CR or LF ends a line too, so files written on any system read alike. Where a
// line is expected, empty lines and comment lines (first character after the blanks
// "#") are passed over.
//
// The text arrives as the chunks of the whole file. A working buffer starts with the
// first chunk; whenever fewer than 2000 characters are left in it, the next chunk is
// appended when both together stay below 32000 characters. A line never splits at a
// chunk boundary: when the buffer holds no complete line, the next chunk is appended
// whatever its size, so a polygon with a very long index list still reads whole.
class PlgLineReader {
public:
    // The chunks in use are those up to the first empty one.
    explicit PlgLineReader(std::span<const std::string> chunks);

    // The next line that is neither empty nor a comment, without its line end; nothing
    // when the text is finished. The view stays valid until the next call.
    std::optional<std::string_view> nextLine();

    // Starts again at the first chunk.
    void restart();

private:
    bool appendNextChunk();
    bool moreChunks() const;

    std::span<const std::string> chunks;
    std::size_t nextChunk = 0;
    std::string buffer;
    std::size_t position = 0;
};

// Splits one line into fields, left to right.
class PlgFields {
public:
    explicit PlgFields(std::string_view line) : remaining(line) {}

    // The next field; empty when the line has no more.
    std::string_view next();

    // What is left of the line after the fields taken, without leading and trailing blanks.
    std::string_view rest() const;

private:
    std::string_view remaining;
};

bool isPlgBlank(char c);

} // namespace kuvix
