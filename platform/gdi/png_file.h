#pragma once
#include "platform/gdi/raster_canvas.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kuvix::gdi {

// Why a picture could not be written as a PNG file; what() names the file and the reason.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The PNG file of a canvas, holding exactly the pixels its bitmap file (bmp_file.h) holds:
// a true-colour canvas as 8-bit RGB, a palette canvas as an indexed picture of the default
// palette, each pixel the entry nearest to its colour as the bitmap file has it. The
// pictures the suite draws are large areas of one colour, so the encoder compresses runs
// (the filter of the row above, run-length deflate): fast, and a few percent of the bytes.
std::vector<std::uint8_t> encodePng(const RasterCanvas& canvas);

// Writes the file all or nothing: an existing file survives a failed write whole.
void writePngFile(const std::filesystem::path& path, const RasterCanvas& canvas);

} // namespace kuvix::gdi
