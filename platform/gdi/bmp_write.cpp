/*
 * Encodes a raster canvas as an uncompressed bitmap and writes it to disk: 8 bits per pixel with a
 * 256-entry colour table for a palette canvas, 32 bits for a true-colour one. The bytes are
 * appended strictly in file order, so every size and offset is worked out before the first one
 * goes out. The whole image is built in memory, so a canvas of unusable size throws before the
 * disk is touched.
 */
#include "platform/gdi/bmp_file.h"

#include "platform/gdi/default_palette.h"
#include "platform/file/atomic_file.h"

#include <array>

namespace kuvix::gdi {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr int paletteEntries = 256;

// Low byte first whatever the host's byte order; bits above the sixteenth are dropped, so callers
// pass values that fit.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The colour table a palette device reports: the reserved colours at both ends, and the
// entries no program has realised black.
std::array<Colour, paletteEntries> devicePalette()
{
    std::array<Colour, paletteEntries> table{};
    // Entries 0 to 9 keep their place and 10 to 19 move to 246 to 255.
    for (int i = 0; i < 10; ++i) {
        table[std::size_t(i)] = defaultPalette[std::size_t(i)];
        table[std::size_t(paletteEntries - 10 + i)] = defaultPalette[std::size_t(10 + i)];
    }
    return table;
}

// Must follow the same layout as devicePalette: default entry 9 stays 9, 10 becomes 246 and 19
// becomes 255.
int deviceIndex(int defaultIndex)
{
    return defaultIndex < 10 ? defaultIndex : paletteEntries - 20 + defaultIndex;
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const RasterCanvas& canvas)
{
    const int width = canvas.width();
    const int height = canvas.height();
    if (width <= 0 || height <= 0)
        throw BmpError(BmpProblem::NoPixels, "the bitmap is empty");
    const bool palette = !canvas.trueColour();
    const std::uint32_t bits = palette ? 8 : 32;
    // Rows are padded to a multiple of four bytes: 5 pixels at 8 bits give (40 + 31) / 32 * 4 = 8.
    // The 64-bit arithmetic keeps large sizes from wrapping before the limit check.
    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t imageSize = rowBytes * std::uint64_t(height);
    const std::uint64_t tableSize = palette ? 4 * paletteEntries : 0;
    const std::uint64_t offset = fileHeaderSize + infoHeaderSize + tableSize;
    // The header's size fields hold 32 bits; past this check the casts below lose nothing.
    if (offset + imageSize > 0xFFFFFFFFu)
        throw BmpError(BmpProblem::BadDimensions, "the bitmap is too large for a bitmap file");

    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(offset + imageSize));
    out.push_back('B');
    out.push_back('M');
    put32(out, std::uint32_t(offset + imageSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, std::uint32_t(offset));

    put32(out, infoHeaderSize);
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows bottom-up
    put16(out, 1);                     // planes
    put16(out, bits);
    put32(out, 0);                     // no compression
    put32(out, std::uint32_t(imageSize));
    put32(out, 0);                     // pixels per metre, left open as the device does
    put32(out, 0);
    put32(out, palette ? paletteEntries : 0); // colours used: 2^bits for a colour table
    put32(out, 0);                     // all colours important

    if (palette) {
        std::array<Colour, paletteEntries> table = devicePalette();
        for (Colour colour : table) {
            out.push_back(colour.blue);
            out.push_back(colour.green);
            out.push_back(colour.red);
            out.push_back(0);
        }
        Pixel lastPixel = 0;
        std::uint8_t lastIndex = 0;
        bool known = false;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                Pixel pixel = canvas.pixel(x, y);
                // Runs of one colour search the palette once. The flag forces the first lookup, so
                // the starting values are never written.
                if (!known || pixel != lastPixel) {
                    lastPixel = pixel;
                    lastIndex = std::uint8_t(deviceIndex(nearestPaletteIndex(toColour(pixel))));
                    known = true;
                }
                out.push_back(lastIndex);
            }
            // One byte per pixel, so the width is also the count of bytes written: width 5 gets
            // three zeros.
            for (std::uint64_t pad = std::uint64_t(width); pad < rowBytes; ++pad)
                out.push_back(0);
        }
    } else {
        // Four bytes per pixel already end each row on a four-byte boundary, so no padding
        // follows.
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x) {
                Colour colour = canvas.colourAt(x, y);
                out.push_back(colour.blue);
                out.push_back(colour.green);
                out.push_back(colour.red);
                out.push_back(0);
            }
        }
    }
    return out;
}

void writeBmpFile(const std::filesystem::path& path, const RasterCanvas& canvas)
{
    const std::vector<std::uint8_t> bytes = encodeBmp(canvas);
    // The explicit length keeps zero bytes from ending the view, which borrows from the vector
    // above.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A returned string is the reason for failure; an empty optional means success.
    if (const std::optional<std::string> reason = writeFileAtomically(path.string(), text))
        throw BmpError(BmpProblem::CannotWrite, "cannot write " + path.string() + ": " + *reason);
}

} // namespace kuvix::gdi
