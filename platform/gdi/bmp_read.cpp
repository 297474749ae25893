// Reads device-independent bitmap files:
//
//   file         = file-header info-header [masks] [colour-table] ... pixels
//   file-header  = "BM" size:u32 reserved:u16 reserved:u16 pixel-offset:u32      (14 bytes)
//   info-header  = header-size:u32 width:i32 height:i32 planes:u16 bits:u16
//                  compression:u32 image-size:u32 x-resolution:i32 y-resolution:i32
//                  colours-used:u32 colours-important:u32 [more fields]
//                  header-size 40, or 52, 56, 108, 124 for the later, longer forms
//   masks        = red:u32 green:u32 blue:u32, after a 40-byte header with compression 3
//                  (the longer headers carry them in their own fields)
//   colour-table = (blue green red reserved) per entry, for bits 1, 4 and 8:
//                  colours-used entries, or 2^bits when that is 0
//   pixels       = at pixel-offset, |height| rows of width pixels, each row padded to a
//                  multiple of 4 bytes; bottom row first when height > 0, top row first
//                  when height < 0; within a byte the leftmost pixel is in the high bits
//
// compression 0 (none) for every depth; compression 3 (bit fields) for 32 bits. All values
// little-endian. The file-header size, image-size and resolutions are not relied on.
#include "platform/gdi/bmp_file.h"

#include "platform/file/regular_file.h"

#include <array>
#include <bit>
#include <iterator>
#include <string>
#include <system_error>

namespace kuvix::gdi {

namespace {

constexpr std::size_t fileHeaderSize = 14;

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : bytes(bytes)
    {
    }

    bool has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    std::uint32_t u16(std::size_t offset) const { return std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8; }
    std::uint32_t u32(std::size_t offset) const { return u16(offset) | u16(offset + 2) << 16; }
    std::int32_t i32(std::size_t offset) const { return std::int32_t(u32(offset)); }
    std::uint8_t u8(std::size_t offset) const { return bytes[offset]; }

private:
    std::span<const std::uint8_t> bytes;
};

[[noreturn]] void fail(BmpProblem problem, const std::string& description)
{
    throw BmpError(problem, description);
}

// A channel of a bit-field pixel: where its mask starts and how wide it is.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int width = 0;

    std::uint8_t of(std::uint32_t value) const
    {
        std::uint32_t field = (value & mask) >> shift;
        if (width >= 8)
            return std::uint8_t(field >> (width - 8));
        // Scale a narrow field up to the full byte.
        return std::uint8_t(field * 255u / ((1u << width) - 1u));
    }
};

Channel channelOf(std::uint32_t mask, const char* name)
{
    if (mask == 0)
        fail(BmpProblem::BadLayout, std::string("the ") + name + " mask is empty");
    Channel channel;
    channel.mask = mask;
    channel.shift = std::countr_zero(mask);
    channel.width = std::popcount(mask);
    if (channel.shift + channel.width != 32 - std::countl_zero(mask))
        fail(BmpProblem::BadLayout, std::string("the ") + name + " mask is not contiguous");
    return channel;
}

} // namespace

RasterCanvas decodeBmp(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    if (!in.has(0, 2) || in.u8(0) != 'B' || in.u8(1) != 'M')
        fail(BmpProblem::NotABitmap, "the file does not start with BM");
    if (!in.has(0, fileHeaderSize + 4))
        fail(BmpProblem::Truncated, "the file ends inside its file header");
    const std::uint32_t pixelOffset = in.u32(10);
    const std::uint32_t headerSize = in.u32(14);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        fail(BmpProblem::UnsupportedHeader, "information header of " + std::to_string(headerSize) + " bytes");
    if (!in.has(fileHeaderSize, headerSize))
        fail(BmpProblem::Truncated, "the file ends inside its information header");

    const std::int64_t width = in.i32(18);
    const std::int64_t signedHeight = in.i32(22);
    const std::uint32_t planes = in.u16(26);
    const std::uint32_t bits = in.u16(28);
    const std::uint32_t compression = in.u32(30);
    const std::uint32_t coloursUsed = in.u32(46);
    const bool topDown = signedHeight < 0;
    const std::int64_t height = topDown ? -signedHeight : signedHeight;
    const std::string size = std::to_string(width) + " x " + std::to_string(signedHeight);

    if (planes != 1)
        fail(BmpProblem::BadDimensions, std::to_string(planes) + " planes");
    if (width <= 0 || height <= 0)
        fail(BmpProblem::BadDimensions, "a picture of " + size + " pixels");
    if (width > maximumBmpSide || height > maximumBmpSide || width * height > maximumBmpPixels)
        fail(BmpProblem::BadDimensions, "a picture of " + size + " pixels is too large");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        fail(BmpProblem::UnsupportedFormat, std::to_string(bits) + " bits per pixel");
    const bool bitFields = compression == 3 && bits == 32;
    if (compression != 0 && !bitFields)
        fail(BmpProblem::UnsupportedCompression, "compression " + std::to_string(compression) + " with " +
                                                     std::to_string(bits) + " bits per pixel");

    std::uint64_t tableOffset = fileHeaderSize + headerSize;
    Channel red{0x00FF0000u, 16, 8}, green{0x0000FF00u, 8, 8}, blue{0x000000FFu, 0, 8};
    if (bitFields) {
        std::size_t masks = fileHeaderSize + 40;
        if (headerSize == 40) {
            if (!in.has(masks, 12))
                fail(BmpProblem::Truncated, "the file ends inside its colour masks");
            tableOffset += 12;
        }
        red = channelOf(in.u32(masks), "red");
        green = channelOf(in.u32(masks + 4), "green");
        blue = channelOf(in.u32(masks + 8), "blue");
    }

    std::array<Pixel, 256> table{};
    table.fill(toPixel(black)); // indices beyond a short table show black
    if (bits <= 8) {
        std::uint64_t entries = coloursUsed == 0 ? (std::uint64_t(1) << bits) : coloursUsed;
        if (entries > (std::uint64_t(1) << bits))
            fail(BmpProblem::BadLayout, std::to_string(coloursUsed) + " colours for " + std::to_string(bits) +
                                            " bits per pixel");
        if (!in.has(tableOffset, entries * 4))
            fail(BmpProblem::Truncated, "the file ends inside its colour table");
        if (pixelOffset < tableOffset + entries * 4)
            fail(BmpProblem::BadLayout, "the pixels start inside the colour table");
        for (std::uint64_t i = 0; i < entries; ++i) {
            std::size_t at = std::size_t(tableOffset + 4 * i);
            table[std::size_t(i)] = toPixel(Colour{in.u8(at + 2), in.u8(at + 1), in.u8(at)});
        }
    } else if (pixelOffset < tableOffset) {
        fail(BmpProblem::BadLayout, "the pixels start inside the headers");
    }

    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 31) / 32 * 4;
    if (!in.has(pixelOffset, rowBytes * std::uint64_t(height)))
        fail(BmpProblem::Truncated, "the file ends before the last row of " + size + " pixels");

    RasterCanvas canvas(static_cast<int>(width), static_cast<int>(height));
    Pixel* out = canvas.pixels();
    for (std::int64_t row = 0; row < height; ++row) {
        std::int64_t y = topDown ? row : height - 1 - row;
        std::size_t at = std::size_t(pixelOffset + rowBytes * std::uint64_t(row));
        Pixel* target = out + y * width;
        switch (bits) {
        case 1:
        case 4:
        case 8: {
            const std::uint32_t perByte = 8 / bits;
            const std::uint32_t mask = (1u << bits) - 1;
            for (std::int64_t x = 0; x < width; ++x) {
                std::uint8_t byte = in.u8(at + std::size_t(x / perByte));
                std::uint32_t shift = 8 - bits * (1 + std::uint32_t(x % perByte));
                target[x] = table[(byte >> shift) & mask];
            }
            break;
        }
        case 24:
            for (std::int64_t x = 0; x < width; ++x, at += 3)
                target[x] = toPixel(Colour{in.u8(at + 2), in.u8(at + 1), in.u8(at)});
            break;
        default:
            for (std::int64_t x = 0; x < width; ++x, at += 4) {
                std::uint32_t value = in.u32(at);
                target[x] = toPixel(Colour{red.of(value), green.of(value), blue.of(value)});
            }
            break;
        }
    }
    return canvas;
}

RasterCanvas readBmpFile(const std::filesystem::path& path)
{
    // Beyond the largest picture read, with room for headers and padding.
    const std::uint64_t limit = std::uint64_t(4 * maximumBmpPixels + (std::int64_t(1) << 20));
    const FileBytes file = readRegularFile(path.string(), limit);
    if (file.status == FileReadStatus::TooLarge)
        fail(BmpProblem::BadDimensions, path.string() + " is too large for a picture");
    if (!file.done())
        fail(BmpProblem::CannotOpen, "cannot open " + path.string() + ": " + file.reason());
    return decodeBmp(std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()));
}

} // namespace kuvix::gdi
