#pragma once
// The suite's own reading of a binary STL, for the mesh import: the file is nothing but a
// header, a count and one 50-byte record per triangle, so the triangles go straight from
// the file into the point joiner, without a model of the library's in between.
#include "platform/file/regular_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kuvix {

// A binary STL held open: its triangle records begin at byte 84.
struct BinaryStlFile {
    std::unique_ptr<RegularFileReader> file;
    std::uint32_t triangles = 0;
};

inline constexpr std::size_t binaryStlHeaderBytes = 84; // 80 bytes of header, then the count
inline constexpr std::size_t binaryStlRecordBytes = 50; // normal, three corners, attribute word

// The file at path when it is a binary STL with triangles: a regular file of at most limit
// bytes whose length is exactly 84 + 50 * the count in bytes 80..83, whatever its header
// says (a binary file may begin with "solid" too). Nothing otherwise: an ASCII STL, a file
// of another length, an empty model and a file that cannot be opened are left to the model
// library, which words their reasons as it does for every other format.
std::optional<BinaryStlFile> openBinaryStl(const std::string& path, std::uint64_t limit);

// Hands the triangle records to take in pieces, in file order: take(records, count) with
// count records of binaryStlRecordBytes each. Throws ImportFailure "Cannot read NAME
// (reason)" when the system fails or the file ends early (it was changed while read).
void readBinaryStlRecords(const BinaryStlFile& stl, const std::string& shownPath,
                          const std::function<void(const unsigned char* records, std::uint32_t count)>& take);

} // namespace kuvix
