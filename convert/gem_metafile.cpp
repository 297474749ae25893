/*
 * Steps through a metafile by a byte position, comparing each claimed size with the words left
 * before moving on. readHeader has to run first, as it places the position at the first record;
 * nextRecord then advances by one record per call. The records are views into the caller's bytes,
 * which must outlive them.
 */
#include "convert/gem_metafile.h"

#include <algorithm>

namespace kuvix {

namespace {

constexpr std::size_t fixedHeaderWords = 4;
constexpr std::size_t recordHeaderWords = 4;

} // namespace

bool GemMetafileReader::isMetafile() const
{
    return data.size() >= 2 && GemRecord::wordAt(data, 0) == 0xFFFF;
}

GemHeader GemMetafileReader::readHeader()
{
    position = 0;
    recordNumber = 0;
    if (wordsLeft() < fixedHeaderWords)
        throw GemFormatError("Kopf unvollständig", "Header incomplete");
    GemHeader header{word(1), word(2), word(3)};
    // A length of 24 puts the first record at byte 48; a length of 0 still skips the four fixed
    // words, to byte 8.
    const std::size_t headerWords = std::max<std::size_t>(header.length, fixedHeaderWords);
    if (wordsLeft() < headerWords)
        throw GemFormatError("Kopf länger als die Datei", "Header longer than the file");
    position = 2 * headerWords;
    return header;
}

std::optional<GemRecord> GemMetafileReader::nextRecord()
{
    // wordsLeft rounds down, so a single odd byte at the end counts as the end of the data.
    if (wordsLeft() == 0 || word(0) == gemEndOfRecords)
        return std::nullopt;
    ++recordNumber;
    const std::string number = std::to_string(recordNumber);
    if (wordsLeft() < recordHeaderWords)
        throw GemFormatError("Datensatz " + number + " unvollständig", "Record " + number + " incomplete");
    GemRecord record;
    record.opcode = word(0);
    record.vertexCount = word(1);
    record.integerCount = word(2);
    record.subfunction = word(3);
    const std::size_t vertexWords = 2 * std::size_t(record.vertexCount);
    const std::size_t bodyWords = vertexWords + record.integerCount;
    // The subtraction cannot wrap, since four words were found above. A record with 2 vertices and
    // 3 integers has 7 body words and takes 22 bytes in all.
    if (wordsLeft() - recordHeaderWords < bodyWords)
        throw GemFormatError("Datensatz " + number + " (Opcode " + std::to_string(record.opcode) +
                                 ") reicht über das Dateiende",
                             "Record " + number + " (opcode " + std::to_string(record.opcode) +
                                 ") runs past the end of the file");
    const std::span<const std::uint8_t> body = data.subspan(position + 2 * recordHeaderWords, 2 * bodyWords);
    record.vertices = body.first(2 * vertexWords);
    record.integers = body.subspan(2 * vertexWords);
    position += 2 * (recordHeaderWords + bodyWords);
    return record;
}

} // namespace kuvix
