/*
 * Tests the bitmap file writer and reader in both directions: encoded bytes are checked field by
 * field, files are written and read back, and hand-built files are decoded. BmpBuilder assembles
 * the input files, bitmap() fills in its basic fields, and withTable() and withMasks() add what
 * some depths need before build() lays out the bytes. Pictures are compared through sketch(),
 * which turns a canvas into letters. The malformed cases each spoil a copy of one good file and
 * expect a particular BmpProblem.
 */
#include "platform/gdi/bmp_file.h"
#include "tests/support/write_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace kuvix::gdi {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the low byte first, as bitmap files store numbers. Each byte is widened to unsigned before
// its shift, so a high byte of 0x80 or more stays clear of a sign bit. The index is not checked:
// at + 3 must lie inside bytes, which is why callers assert the size first.
std::uint32_t get32(const Bytes& bytes, std::size_t at)
{
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

std::uint32_t get16(const Bytes& bytes, std::size_t at) { return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8; }

void set32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    // The lowest byte goes first: 0x80000000 is stored as 00 00 00 80.
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

void set16(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}

// A bitmap file put together field by field, as other programs write them.
struct BmpBuilder {
    std::uint32_t headerSize = 40;
    std::int32_t width = 0;
    // Positive means that rows holds the bottom row first, negative that it holds the top row
    // first.
    std::int32_t height = 0;
    std::uint32_t bits = 8;
    std::uint32_t compression = 0;
    // Zero stands for a full table of 2 to the power of bits entries, so table must then hold 2
    // colours for 1 bit or 256 for 8 bits.
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> masks;  // written after a 40-byte header, or into a longer one
    std::vector<Colour> table;
    std::vector<Bytes> rows;           // in file order, unpadded

    Bytes build() const
    {
        // The file header takes 14 bytes and the information header follows it. Fields not set
        // below stay zero, among them the image size at offset 34.
        Bytes out(14 + headerSize, 0);
        out[0] = 'B';
        out[1] = 'M';
        set32(out, 14, headerSize);
        // The cast keeps the bit pattern of a negative number, so a height of -2 is stored as
        // 0xFFFFFFFE.
        set32(out, 18, std::uint32_t(width));
        set32(out, 22, std::uint32_t(height));
        set16(out, 26, 1);
        set16(out, 28, bits);
        set32(out, 30, compression);
        set32(out, 46, coloursUsed);
        for (std::size_t i = 0; i < masks.size(); ++i) {
            // Either way the first mask lands at offset 54. A 40-byte header ends there (14 + 40),
            // so the masks are appended; a longer header already covers that place, so they are
            // written into it.
            if (headerSize > 40)
                set32(out, 54 + 4 * i, masks[i]);
            else
                for (int k = 0; k < 4; ++k)
                    out.push_back(std::uint8_t(masks[i] >> (8 * k)));
        }
        for (Colour c : table) {
            out.push_back(c.blue);
            out.push_back(c.green);
            out.push_back(c.red);
            out.push_back(0);
        }
        // At this point the size counts headers, masks and colour table, which is just where the
        // pixels begin. It has to be taken before the rows are added; a 256-colour file gives 54 +
        // 1024 = 1078.
        set32(out, 10, std::uint32_t(out.size()));
        // Each row is copied, so the padding does not change the builder. A row of 6 bytes grows
        // to 8, one of 4 stays as it is.
        for (Bytes row : rows) {
            while (row.size() % 4 != 0)
                row.push_back(0);
            out.insert(out.end(), row.begin(), row.end());
        }
        set32(out, 2, std::uint32_t(out.size()));
        return out;
    }

    // Returns the builder itself for chaining. When the chain starts from the temporary that
    // bitmap() returns, the result has to be copied or built within the same expression.
    BmpBuilder& withTable(std::vector<Colour> colours, std::uint32_t used = 0)
    {
        table = std::move(colours);
        coloursUsed = used;
        return *this;
    }
    BmpBuilder& withMasks(std::vector<std::uint32_t> fields, std::uint32_t header = 40)
    {
        // Compression 3 marks bit fields: the masks, not a fixed byte order, say where red, green
        // and blue lie in a pixel.
        compression = 3;
        masks = std::move(fields);
        headerSize = header;
        return *this;
    }
};

BmpBuilder bitmap(std::int32_t width, std::int32_t height, std::uint32_t bits, std::vector<Bytes> rows)
{
    BmpBuilder builder;
    builder.width = width;
    builder.height = height;
    builder.bits = bits;
    builder.rows = std::move(rows);
    return builder;
}

constexpr Colour red{255, 0, 0};
constexpr Colour green{0, 255, 0};
constexpr Colour blue{0, 0, 255};

// The picture as text: one letter per pixel for the colours used here.
std::string sketch(const RasterCanvas& canvas)
{
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Colour c = canvas.colourAt(x, y);
            // Every other colour becomes '?', so two different odd colours look alike here; a test
            // that uses one checks it with colourAt() as well.
            text += c == black ? 'k' : c == white ? 'w' : c == red ? 'r' : c == green ? 'g' : c == blue ? 'b' : '?';
        }
        // The slash closes a row, so pictures of different width or height give different text
        // even with the same pixels in sequence.
        text += '/';
    }
    return text;
}

RasterCanvas sample(ColourDepth depth)
{
    RasterCanvas canvas(5, 3, depth);
    const Colour colours[] = {black, white, red, green, blue};
    // The colours shift by two per row, giving "kwrgb/rgbkw/bkwrg/". No two rows are alike, so a
    // picture stored upside down or mirrored would be noticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            canvas.setPixel(x, y, colours[(x + 2 * y) % 5]);
    return canvas;
}

TEST(BmpFile, TrueColourLayout)
{
    RasterCanvas canvas = sample(ColourDepth::TrueColour);
    // Three different channel values, placed in the bottom-left corner, show both the byte order
    // within a pixel and which row is stored first.
    canvas.setPixel(0, 2, Colour{0x12, 0x34, 0x56});
    Bytes bytes = encodeBmp(canvas);
    // The field checks below index without range checks, so a wrong size has to end the test here.
    // 54 header bytes and 15 pixels of 4 bytes make 114.
    ASSERT_EQ(bytes.size(), 54u + 5 * 3 * 4);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(get32(bytes, 2), bytes.size());
    EXPECT_EQ(get32(bytes, 6), 0u);        // reserved words
    EXPECT_EQ(get32(bytes, 10), 54u);      // pixel offset
    EXPECT_EQ(get32(bytes, 14), 40u);      // header size
    EXPECT_EQ(get32(bytes, 18), 5u);
    EXPECT_EQ(get32(bytes, 22), 3u);       // positive height: bottom-up
    EXPECT_EQ(get16(bytes, 26), 1u);       // planes
    EXPECT_EQ(get16(bytes, 28), 32u);      // bits per pixel
    EXPECT_EQ(get32(bytes, 30), 0u);       // no compression
    EXPECT_EQ(get32(bytes, 34), 60u);      // image size
    EXPECT_EQ(get32(bytes, 46), 0u);       // no colour table
    // The first pixel stored is the bottom-left one, blue green red and a zero byte.
    EXPECT_EQ(get32(bytes, 54), 0x00123456u);
    EXPECT_EQ(sketch(decodeBmp(bytes)), sketch(canvas));
    EXPECT_EQ(decodeBmp(bytes).colourAt(0, 2), (Colour{0x12, 0x34, 0x56}));
}

TEST(BmpFile, PaletteCanvasWritesEightBitsWithTheDeviceTable)
{
    RasterCanvas canvas = sample(ColourDepth::Palette256);
    canvas.setPixel(4, 0, Colour{250, 10, 5}); // not in the palette: its nearest entry, red
    Bytes bytes = encodeBmp(canvas);
    // Five one-byte pixels are padded to the next multiple of four.
    const std::size_t rowBytes = 8;
    // 54 header bytes and 256 table entries of 4 bytes each.
    EXPECT_EQ(get32(bytes, 10), 1078u);
    EXPECT_EQ(get16(bytes, 28), 8u);
    EXPECT_EQ(get32(bytes, 46), 256u);
    EXPECT_EQ(get32(bytes, 34), rowBytes * 3);
    ASSERT_EQ(bytes.size(), 1078u + rowBytes * 3);
    EXPECT_EQ(get32(bytes, 54 + 4 * 246), 0x00FFFBF0u); // cream, blue byte first: F0 FB FF 00
    EXPECT_EQ(get32(bytes, 54 + 4 * 255), 0x00FFFFFFu);
    EXPECT_EQ(get32(bytes, 54 + 4 * 100), 0u);
    // The bottom row comes first: blue black white red green, as device entries.
    EXPECT_EQ(Bytes(bytes.begin() + 1078, bytes.begin() + 1078 + 8), (Bytes{252, 0, 255, 249, 250, 0, 0, 0}));
    // The expected picture has pure red at (4, 0): the file keeps a palette index, so the exact
    // 250, 10, 5 cannot come back.
    RasterCanvas expected = sample(ColourDepth::TrueColour);
    expected.setPixel(4, 0, red);
    EXPECT_EQ(sketch(decodeBmp(bytes)), sketch(expected));
}

TEST(BmpFile, FileRoundTripAndOpenFailures)
{
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "kuvix_bmp_round_trip";
    std::filesystem::create_directories(folder);
    RasterCanvas canvas = sample(ColourDepth::TrueColour);
    writeBmpFile(folder / "view.bmp", canvas);
    EXPECT_EQ(sketch(readBmpFile(folder / "view.bmp")), sketch(canvas));

    auto problemOf = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const BmpError& error) {
            return error.problem();
        }
        // The failure is recorded before the return, because the value returned is a problem that
        // one of the checks below expects.
        ADD_FAILURE() << "no error";
        return BmpProblem::NoPixels;
    };
    EXPECT_EQ(problemOf([&] { readBmpFile(folder / "missing.bmp"); }), BmpProblem::CannotOpen);
    EXPECT_EQ(problemOf([&] { readBmpFile(folder); }), BmpProblem::CannotOpen);
    EXPECT_EQ(problemOf([&] { writeBmpFile(folder / "no" / "such" / "folder.bmp", canvas); }), BmpProblem::CannotWrite);
    EXPECT_EQ(problemOf([&] { writeBmpFile(folder / "empty.bmp", RasterCanvas(0, 4)); }), BmpProblem::NoPixels);
    // This device delivers bytes without end, so reading until the end of the file would not
    // finish.
    EXPECT_EQ(problemOf([&] { readBmpFile("/dev/zero"); }), BmpProblem::CannotOpen);
    std::filesystem::remove_all(folder);
}

// A render that fails half-way (here: the disk takes 100 bytes) leaves the old picture whole
// and says which file and why.
TEST(BmpFile, AFailedWriteKeepsTheOldFile)
{
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "kuvix_bmp_failed_write";
    std::filesystem::create_directories(folder);
    const std::filesystem::path target = folder / "view.bmp";
    const RasterCanvas old = sample(ColourDepth::TrueColour);
    writeBmpFile(target, old);
    std::string description;
    try {
        const kuvix::WriteLimit disk(100);
        // Even at one byte per pixel, 64 x 64 pixels need 4096 bytes, far over the limit, so the
        // write has to stop part way.
        writeBmpFile(target, RasterCanvas(64, 64));
        ADD_FAILURE() << "the write did not fail";
    } catch (const BmpError& error) {
        EXPECT_EQ(error.problem(), BmpProblem::CannotWrite);
        description = error.what();
    }
    EXPECT_EQ(description, "cannot write " + target.string() + ": File too large");
    EXPECT_EQ(sketch(readBmpFile(target)), sketch(old));
    // One entry means that the folder holds the target alone and the failed write left no partial
    // file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    std::filesystem::remove_all(folder);
}

struct ReadCase {
    const char* name;
    BmpBuilder file;
    // In the letters of sketch(), top row first, whatever the order of the rows in the file.
    const char* picture;
};

// Files of every depth read, as other programs write them.
TEST(BmpFile, ReadsUncompressedDepths)
{
    // In the 1-bit case 0xAA 0x80 gives the bits 101010101, or rkrkrkrkr; being first in a
    // bottom-up file it is the lower row. In the 4-bit case the high half of a byte comes first,
    // so 0x01 0x20 gives the indices 0, 1, 2 and the last half byte is padding. In the last case
    // the bytes 0, 0, 255, 0 make the pixel value 0x00FF0000, which the second mask takes as
    // green.
    const ReadCase cases[] = {
        {"1 bit, bottom-up, 9 wide (two bytes per row)",
         bitmap(9, 2, 1, {{0xAA, 0x80}, {0x0F, 0x00}}).withTable({black, red}), "kkkkrrrrk/rkrkrkrkr/"},
        {"4 bits, top-down, odd width", bitmap(3, -2, 4, {{0x01, 0x20}, {0x22, 0x10}}).withTable({white, green, blue}, 3),
         "wgb/bbg/"},
        {"8 bits, index beyond a short table shows black", bitmap(4, 1, 8, {{0, 1, 7, 255}}).withTable({red, blue}, 2),
         "rbkk/"},
        {"24 bits, rows padded to 4 bytes", bitmap(2, 2, 24, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 255, 255, 255}}),
         "bw/rg/"},
        {"32 bits, no compression", bitmap(2, 1, 32, {{255, 0, 0, 0, 0, 0, 0, 0}}), "bk/"},
        {"32 bits with masks after the header: red in the low byte",
         bitmap(2, 1, 32, {{255, 0, 0, 0, 0, 0, 255, 0}}).withMasks({0xFF, 0xFF00, 0xFF0000}), "rb/"},
        {"32 bits, longest header with its own masks",
         bitmap(1, 1, 32, {{0, 0, 255, 0}}).withMasks({0xFF000000, 0x00FF0000, 0x0000FF00}, 124), "g/"},
    };
    for (const ReadCase& c : cases) {
        RasterCanvas canvas = decodeBmp(c.file.build());
        EXPECT_EQ(sketch(canvas), c.picture) << c.name;
    }
}

struct MalformedCase {
    const char* name;
    // Changes a private copy of the sound file in place; it may also shorten or lengthen it.
    std::function<void(Bytes&)> spoil;
    BmpProblem problem;
};

// A sound 8-bit file of 3 x 2 pixels, spoiled one way at a time; each must be refused
// with its reason, and (under the sanitizers) without reading past the data.
TEST(BmpFile, RejectsMalformedFiles)
{
    const Bytes sound = bitmap(3, 2, 8, {{1, 2, 3}, {4, 5, 6}}).withTable(std::vector<Colour>(256, red)).build();
    // If the untouched file were refused, the cases below would pass or fail for the wrong reason.
    ASSERT_NO_THROW(decodeBmp(sound));
    const std::size_t pixels = get32(sound, 10);
    // The sound file has 1078 bytes before the pixels and two rows of 4, so 1086 in all. A height
    // of 3 needs 12 pixel bytes where 8 exist. A width of 5 needs two rows of 8, and the resize
    // leaves 12 bytes, one and a half rows. For the absurd area each side is moderate, but the
    // product is 900 million pixels. The 4-bit run-length case changes the depth too, so that
    // depth and compression belong together.
    const MalformedCase cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, BmpProblem::NotABitmap},
        {"no signature", [](Bytes& b) { b[0] = 'P'; }, BmpProblem::NotABitmap},
        {"cut inside the file header", [](Bytes& b) { b.resize(10); }, BmpProblem::Truncated},
        {"cut inside the information header", [](Bytes& b) { b.resize(40); }, BmpProblem::Truncated},
        {"core header of 12 bytes", [](Bytes& b) { set32(b, 14, 12); }, BmpProblem::UnsupportedHeader},
        {"header size beyond the file", [](Bytes& b) { set32(b, 14, 0xFFFFFFF0u); }, BmpProblem::UnsupportedHeader},
        {"zero width", [](Bytes& b) { set32(b, 18, 0); }, BmpProblem::BadDimensions},
        {"negative width", [](Bytes& b) { set32(b, 18, std::uint32_t(-3)); }, BmpProblem::BadDimensions},
        {"zero height", [](Bytes& b) { set32(b, 22, 0); }, BmpProblem::BadDimensions},
        {"most negative height", [](Bytes& b) { set32(b, 22, 0x80000000u); }, BmpProblem::BadDimensions},
        {"absurd width", [](Bytes& b) { set32(b, 18, 2000000000u); }, BmpProblem::BadDimensions},
        {"absurd area", [](Bytes& b) { set32(b, 18, 30000), set32(b, 22, 30000); }, BmpProblem::BadDimensions},
        {"two planes", [](Bytes& b) { set16(b, 26, 2); }, BmpProblem::BadDimensions},
        {"16 bits per pixel", [](Bytes& b) { set16(b, 28, 16); }, BmpProblem::UnsupportedFormat},
        {"zero bits per pixel", [](Bytes& b) { set16(b, 28, 0); }, BmpProblem::UnsupportedFormat},
        {"run-length 8", [](Bytes& b) { set32(b, 30, 1); }, BmpProblem::UnsupportedCompression},
        {"run-length 4", [](Bytes& b) { set16(b, 28, 4), set32(b, 30, 2); }, BmpProblem::UnsupportedCompression},
        {"bit fields with 8 bits", [](Bytes& b) { set32(b, 30, 3); }, BmpProblem::UnsupportedCompression},
        {"JPEG inside", [](Bytes& b) { set32(b, 30, 4); }, BmpProblem::UnsupportedCompression},
        {"more colours than 8 bits hold", [](Bytes& b) { set32(b, 46, 257); }, BmpProblem::BadLayout},
        {"pixel offset inside the colour table", [](Bytes& b) { set32(b, 10, 60); }, BmpProblem::BadLayout},
        {"pixel offset past the end", [](Bytes& b) { set32(b, 10, 0xFFFFFF00u); }, BmpProblem::Truncated},
        {"colour table cut", [](Bytes& b) { b.resize(54 + 100); }, BmpProblem::Truncated},
        {"last row cut by one byte", [](Bytes& b) { b.pop_back(); }, BmpProblem::Truncated},
        {"height larger than the rows", [&](Bytes& b) { set32(b, 22, 3); }, BmpProblem::Truncated},
        {"width larger than the rows", [&](Bytes& b) { set32(b, 18, 5); b.resize(pixels + 12); }, BmpProblem::Truncated},
    };
    for (const MalformedCase& c : cases) {
        // A fresh copy for each case keeps the damage from adding up.
        Bytes bytes = sound;
        c.spoil(bytes);
        try {
            decodeBmp(bytes);
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const BmpError& error) {
            EXPECT_EQ(error.problem(), c.problem) << c.name << ": " << error.what();
            EXPECT_STRNE(error.what(), "") << c.name;
        }
    }

    // Bit fields with a mask that is empty or has holes.
    BmpBuilder masks = bitmap(1, 1, 32, {{0, 0, 0, 0}}).withMasks({0xFF, 0, 0xFF0000});
    EXPECT_THROW(decodeBmp(masks.build()), BmpError);
    // 0xF0F has four clear bits between its two runs. The other two masks are unbroken and overlap
    // nothing, so the hole is the one reason to refuse the file.
    masks.masks = {0xF0F, 0xF000, 0xFF0000};
    EXPECT_THROW(decodeBmp(masks.build()), BmpError);
}

} // namespace
} // namespace kuvix::gdi
