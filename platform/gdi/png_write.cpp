/*
 * Turns a canvas into PNG bytes in memory, then hands them to the atomic file writer. Pixels are
 * first converted to packed rows, one byte each for a palette canvas and three for true colour.
 * libpng then reads those rows through pointers and sends its output to a callback that appends to
 * a vector. A libpng error jumps back into the encoder, which rethrows it as a PngError.
 */
#include "platform/gdi/png_file.h"

#include "platform/file/atomic_file.h"
#include "platform/gdi/default_palette.h"

#include <array>
#include <csetjmp>

#include <png.h>
#include <zlib.h>

namespace kuvix::gdi {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// Must not return, as libpng expects its error handler to leave. The message is stored before the
// jump because the landing point in encodePng reads it.
[[noreturn]] void failWith(png_structp png, png_const_charp message)
{
    // The library's own errors end the encoding through the jump it was given.
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The library's structures, released on every way out.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

} // namespace

std::vector<std::uint8_t> encodePng(const RasterCanvas& canvas)
{
    const int width = canvas.width();
    const int height = canvas.height();
    if (width <= 0 || height <= 0)
        throw PngError("the picture is empty");
    const bool palette = !canvas.trueColour();
    const std::size_t rowBytes = std::size_t(width) * (palette ? 1 : 3);
    // The rows are prepared before the library runs, so nothing that owns memory lives
    // across its jump.
    std::vector<std::uint8_t> image(rowBytes * std::size_t(height));
    const Pixel* pixels = canvas.pixels();
    std::uint8_t* into = image.data();
    if (palette) {
        Pixel lastPixel = 0;
        std::uint8_t lastIndex = 0;
        // Forces a lookup for the first pixel: a canvas starting with pixel value 0 would
        // otherwise match lastPixel and take index 0 unsearched. After that, the palette is
        // searched only where the colour changes.
        bool known = false;
        for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i) {
            if (!known || pixels[i] != lastPixel) {
                lastPixel = pixels[i];
                lastIndex = std::uint8_t(nearestPaletteIndex(toColour(lastPixel)));
                known = true;
            }
            into[i] = lastIndex;
        }
    } else {
        for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i) {
            const Pixel pixel = pixels[i];
            // Red sits in bits 16 to 23, so pixel 0x123456 is stored as 0x12, 0x34, 0x56.
            into[3 * i] = std::uint8_t(pixel >> 16);
            into[3 * i + 1] = std::uint8_t(pixel >> 8);
            into[3 * i + 2] = std::uint8_t(pixel);
        }
    }
    // These point into image, which must keep its size and outlive the write.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[std::size_t(y)] = image.data() + std::size_t(y) * rowBytes;
    std::array<png_color, defaultPalette.size()> colours{};
    for (std::size_t i = 0; i < defaultPalette.size(); ++i)
        colours[i] = {defaultPalette[i].red, defaultPalette[i].green, defaultPalette[i].blue};

    std::vector<std::uint8_t> out;
    // Only a starting size: a 1,440,000-byte image reserves 91,024 bytes, and the vector grows if
    // more is needed.
    out.reserve(image.size() / 16 + 1024);
    std::string failure;
    PngWriter writer;
    writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, failWith, ignoreWarning);
    if (!writer.png)
        throw PngError("not enough memory for the PNG encoder");
    writer.info = png_create_info_struct(writer.png);
    if (!writer.info)
        throw PngError("not enough memory for the PNG encoder");
    // Returns 0 when first reached and 1 when failWith jumps here, so it has to precede the calls
    // below that may fail. The throw then unwinds normally and releases the writer.
    if (setjmp(png_jmpbuf(writer.png)))
        throw PngError("cannot encode the picture as PNG: " + failure);
    png_set_write_fn(writer.png, &out, appendBytes, flushNothing);
    png_set_IHDR(writer.png, writer.info, png_uint_32(width), png_uint_32(height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(writer.png, writer.info, colours.data(), int(colours.size()));
    // A row equal to the one above becomes all zeros, which run-length matching shrinks well.
    png_set_filter(writer.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(writer.png, Z_RLE);
    png_set_compression_level(writer.png, 1);
    png_set_rows(writer.png, writer.info, rows.data());
    png_write_png(writer.png, writer.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return out;
}

void writePngFile(const std::filesystem::path& path, const RasterCanvas& canvas)
{
    // Encoding finishes before the path is touched, so a failure here leaves an existing file
    // alone.
    const std::vector<std::uint8_t> bytes = encodePng(canvas);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::optional<std::string> reason = writeFileAtomically(path.string(), text))
        throw PngError("cannot write " + path.string() + ": " + *reason);
}

} // namespace kuvix::gdi
