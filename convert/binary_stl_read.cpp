/*
 * Recognises a binary STL by its length alone and hands its triangle records on as raw bytes.
 * openBinaryStl accepts a file when the count at byte 80 accounts for its exact size, and returns
 * the reader still open, so readBinaryStlRecords works on the file that was checked.
 */
#include "convert/binary_stl_read.h"

#include "convert/import_failure.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kuvix {

std::optional<BinaryStlFile> openBinaryStl(const std::string& path, std::uint64_t limit)
{
    auto file = std::make_unique<RegularFileReader>(path, limit);
    if (file->status() != FileReadStatus::Done || file->size() < binaryStlHeaderBytes)
        return std::nullopt;
    unsigned char count[4];
    if (file->readAt(80, count, 4) != 4)
        return std::nullopt;
    // Put together byte by byte, low byte first, so the result does not depend on the machine's
    // byte order: 2, 1, 0, 0 gives 258.
    const std::uint32_t triangles = std::uint32_t(count[0]) | std::uint32_t(count[1]) << 8 |
                                    std::uint32_t(count[2]) << 16 | std::uint32_t(count[3]) << 24;
    // Multiplied in 64 bits, since 100,000,000 triangles need 5,000,000,084 bytes, more than 32
    // bits hold.
    if (triangles == 0 ||
        file->size() != binaryStlHeaderBytes + std::uint64_t(triangles) * binaryStlRecordBytes)
        return std::nullopt;
    return BinaryStlFile{std::move(file), triangles};
}

void readBinaryStlRecords(const BinaryStlFile& stl, const std::string& shownPath,
                          const std::function<void(const unsigned char* records, std::uint32_t count)>& take)
{
    // About a megabyte a piece: small enough to stay in the caches while it is joined.
    constexpr std::uint32_t piece = 20'000;
    std::vector<unsigned char> buffer(std::size_t(piece) * binaryStlRecordBytes);
    for (std::uint32_t first = 0; first < stl.triangles; first += piece) {
        const std::uint32_t count = std::min(piece, stl.triangles - first);
        const std::size_t bytes = std::size_t(count) * binaryStlRecordBytes;
        const std::uint64_t offset = binaryStlHeaderBytes + std::uint64_t(first) * binaryStlRecordBytes;
        std::size_t got = 0;
        // A read may deliver less than was asked for, so the rest is requested from where it
        // stopped.
        while (got < bytes) {
            const std::int64_t read = stl.file->readAt(offset + got, buffer.data() + got, bytes - got);
            if (read <= 0)
                throw ImportFailure("Datei " + shownPath + " nicht lesbar (Lesefehler)",
                                    "Cannot read " + shownPath + " (read error)");
            got += std::size_t(read);
        }
        // The next piece overwrites the buffer, so take must use or copy the records before it
        // returns.
        take(buffer.data(), count);
    }
}

} // namespace kuvix
