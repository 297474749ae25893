#pragma once
#include "platform/gdi/raster_canvas.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kuvix::gdi {

// Why a bitmap file could not be read or written. Callers word the message for the
// user from this; the exception's what() is a short English description with details.
enum class BmpProblem {
    CannotOpen,             // the file cannot be opened or read
    CannotWrite,            // the file cannot be created or fully written
    NotABitmap,             // no "BM" signature
    Truncated,              // the file ends before its headers, colours or pixels do
    UnsupportedHeader,      // an information header of a kind not read here
    UnsupportedFormat,      // bits per pixel other than 1, 4, 8, 24, 32
    UnsupportedCompression, // run-length or other compressed pixels
    BadDimensions,          // zero, negative or absurd width or height, planes other than 1
    BadLayout,              // colour table or pixel offset inconsistent with the headers
    NoPixels,               // an empty canvas has nothing to write
};

class BmpError : public std::runtime_error {
public:
    BmpError(BmpProblem problem, const std::string& description)
        : std::runtime_error(description)
        , kind(problem)
    {
    }
    BmpProblem problem() const { return kind; }

private:
    BmpProblem kind;
};

// The bitmap file of a canvas, in the layout of the old desktop's device-independent
// bitmaps: a 14-byte file header, the 40-byte information header, rows bottom-up, each
// padded to 4 bytes, all values little-endian.
// - A true-colour canvas gives 32 bits per pixel (blue, green, red, 0), no colour table,
//   pixels at offset 54.
// - A palette canvas gives what its device delivers: 8 bits per pixel and the device's
//   256-entry colour table (the default palette's first ten colours in entries 0-9, its
//   last ten in 246-255, black between), pixels at offset 1078, each pixel the entry
//   nearest to its colour.
std::vector<std::uint8_t> encodeBmp(const RasterCanvas& canvas);
// Writes the file all or nothing: an existing file survives a failed write whole. Throws
// BmpError CannotWrite, its description naming the file and the system's reason.
void writeBmpFile(const std::filesystem::path& path, const RasterCanvas& canvas);

// A canvas holding the picture of an uncompressed bitmap file of 1, 4, 8, 24 or 32
// bits per pixel (32 also with bit-field masks), bottom-up or top-down. Anything else,
// and every inconsistency, throws BmpError; no byte outside the data is ever read.
RasterCanvas decodeBmp(std::span<const std::uint8_t> bytes);
RasterCanvas readBmpFile(const std::filesystem::path& path);

// The largest pictures read: the sides of the suite's 16-bit coordinates and 64 million
// pixels (256 MB of canvas).
inline constexpr std::int64_t maximumBmpSide = 32767;
inline constexpr std::int64_t maximumBmpPixels = std::int64_t(1) << 26;

} // namespace kuvix::gdi
