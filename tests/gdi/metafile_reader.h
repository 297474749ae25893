#pragma once
// Reads a plain Windows metafile back into its records, so tests can check what a
// MetafileCanvas wrote without trusting the writer's own view of it.
//
// Grammar (all values little-endian):
//   file    = header record* closing
//   header  = type:u16 headerSize:u16 (= 9 words) version:u16 size:u32 (whole file, words)
//             objectCount:u16 largestRecord:u32 (words) parameterCount:u16
//   record  = size:u32 (words, at least 3) function:u16 parameter:u16 * (size - 3)
//   closing = a record of function 0, the last thing in the file
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kuvix::gdi::test {

struct MetafileHeader {
    std::uint16_t type = 0;
    std::uint16_t headerSize = 0;
    std::uint16_t version = 0;
    std::uint32_t sizeInWords = 0;
    std::uint16_t objectCount = 0;
    std::uint32_t largestRecord = 0;
    std::uint16_t parameterCount = 0;
};

struct MetafileRecord {
    std::uint16_t function = 0;
    std::vector<std::uint16_t> parameters;

    std::uint32_t sizeInWords() const { return std::uint32_t(3 + parameters.size()); }
    std::int16_t signedParameter(std::size_t index) const { return std::int16_t(parameters.at(index)); }
    std::uint32_t longParameter(std::size_t index) const
    {
        return std::uint32_t(parameters.at(index)) | (std::uint32_t(parameters.at(index + 1)) << 16);
    }
    // The parameter words from index on as the bytes they hold.
    std::vector<std::uint8_t> bytesFrom(std::size_t index) const
    {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = index; i < parameters.size(); ++i) {
            bytes.push_back(std::uint8_t(parameters[i] & 0xFF));
            bytes.push_back(std::uint8_t(parameters[i] >> 8));
        }
        return bytes;
    }
};

struct Metafile {
    MetafileHeader header;
    std::vector<MetafileRecord> records; // including the closing record
};

// Throws std::runtime_error naming the byte offset of the first thing that is malformed.
inline Metafile readMetafile(std::span<const std::uint8_t> bytes)
{
    std::size_t offset = 0;
    const auto fail = [&offset](const std::string& what) {
        throw std::runtime_error("metafile malformed at byte " + std::to_string(offset) + ": " + what);
    };
    const auto word = [&]() -> std::uint16_t {
        if (offset + 2 > bytes.size())
            fail("ends inside a value");
        const auto value = std::uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
        offset += 2;
        return value;
    };
    const auto longWord = [&]() -> std::uint32_t {
        const std::uint32_t low = word();
        return low | (std::uint32_t(word()) << 16);
    };

    Metafile metafile;
    MetafileHeader& header = metafile.header;
    header.type = word();
    header.headerSize = word();
    header.version = word();
    header.sizeInWords = longWord();
    header.objectCount = word();
    header.largestRecord = longWord();
    header.parameterCount = word();
    if (header.headerSize != 9)
        fail("header size " + std::to_string(header.headerSize) + " instead of 9 words");

    while (true) {
        if (offset == bytes.size())
            fail("no closing record");
        const std::size_t start = offset;
        MetafileRecord record;
        const std::uint32_t size = longWord();
        record.function = word();
        if (size < 3)
            fail("record of " + std::to_string(size) + " words");
        if (start + std::size_t(size) * 2 > bytes.size())
            fail("record of " + std::to_string(size) + " words runs past the end");
        for (std::uint32_t i = 3; i < size; ++i)
            record.parameters.push_back(word());
        metafile.records.push_back(std::move(record));
        if (metafile.records.back().function == 0)
            break;
    }
    if (offset != bytes.size())
        fail("bytes after the closing record");
    return metafile;
}

} // namespace kuvix::gdi::test
