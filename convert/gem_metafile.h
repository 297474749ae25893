#pragma once
#include "convert/import_failure.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kuvix {

// A GEM metafile as the importer reads it. Every value is a 16-bit word stored low byte
// first and read as an unsigned number:
//
//   metafile := header record* [end]
//   header   := FFFF length version transform word{length - 4}
//   record   := opcode nv ni subfunction (x y){nv} integer{ni}      opcode != FFFF
//   end      := FFFF | the end of the data
//
// The transform word is 0 for normalised device coordinates (y grows upwards, kept) and
// 2 for raster coordinates (y grows downwards, negated on import). A header shorter than
// its four fixed words still has them: the records follow the longer of the two.

// Thrown when a header or record claims more words than the data holds.
struct GemFormatError : ImportFailure {
    using ImportFailure::ImportFailure;
};

struct GemHeader {
    std::uint16_t length = 0;
    std::uint16_t version = 0;
    std::uint16_t transform = 0;
};

inline constexpr std::uint16_t gemEndOfRecords = 0xFFFF;

// One record, its vertices and integers still in the data. Vertex k (0-based) is
// (word(2k), word(2k + 1)) of vertices.
struct GemRecord {
    std::uint16_t opcode = 0;
    std::uint16_t vertexCount = 0;
    std::uint16_t integerCount = 0;
    std::uint16_t subfunction = 0;
    std::span<const std::uint8_t> vertices; // 4 bytes per vertex
    std::span<const std::uint8_t> integers; // 2 bytes per integer

    std::uint16_t vertexX(std::size_t k) const { return wordAt(vertices, 2 * k); }
    std::uint16_t vertexY(std::size_t k) const { return wordAt(vertices, 2 * k + 1); }
    std::uint16_t integer(std::size_t k) const { return wordAt(integers, k); }

    static std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t word)
    {
        return std::uint16_t(bytes[2 * word] | (bytes[2 * word + 1] << 8));
    }
};

// Walks the records of a metafile held in memory. Nothing is ever read past the data:
// a record that would run past it throws GemFormatError instead.
class GemMetafileReader {
public:
    explicit GemMetafileReader(std::span<const std::uint8_t> data) : data(data) {}

    // True when the data begins with the word FFFF.
    bool isMetafile() const;

    // Reads the header and positions the reader at the first record. Call only when
    // isMetafile() holds.
    GemHeader readHeader();

    // The next record, or nothing at the end word or the end of the data.
    std::optional<GemRecord> nextRecord();

private:
    std::size_t wordsLeft() const { return (data.size() - position) / 2; }
    std::uint16_t word(std::size_t index) const { return GemRecord::wordAt(data.subspan(position), index); }

    std::span<const std::uint8_t> data;
    std::size_t position = 0; // in bytes, always even
    std::size_t recordNumber = 0;
};

} // namespace kuvix
