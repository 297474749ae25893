#include "platform/gdi/default_palette.h"
#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/raster_canvas.h"
#include "tests/support/installed_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace kuvix::gdi {
namespace {

constexpr Colour red{255, 0, 0};
constexpr Colour blue{0, 0, 255};
constexpr Colour grey{128, 128, 128};

// The canvas as text, one character per pixel: '#' for `ink`, '.' for white, 'o' for
// anything else; rows end with '\n'. Shapes compare as pictures, so a failure shows them.
std::string sketch(const RasterCanvas& canvas, Colour ink = black)
{
    std::string text;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            Colour c = canvas.colourAt(x, y);
            text += c == ink ? '#' : c == white ? '.' : 'o';
        }
        text += '\n';
    }
    return text;
}

int countColour(const RasterCanvas& canvas, Colour colour)
{
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.colourAt(x, y) == colour;
    return count;
}

RasterCanvas noisyCanvas(int width, int height, unsigned seed)
{
    RasterCanvas canvas(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.setPixel(x, y, Colour{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
    return canvas;
}

bool samePixels(const RasterCanvas& a, const RasterCanvas& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels(), a.pixels() + std::size_t(a.width()) * std::size_t(a.height()), b.pixels());
}

struct ModeCase {
    RasterMode mode;
    Colour expected;
};

// Source (C0, 30, 0F) over destination (AA, 55, F0), through a pen, a solid brush and a
// pattern brush alike: each primitive must go through the same combination.
TEST(RasterCanvas, RasterModesCombineTheRgbBits)
{
    const Colour source{0xC0, 0x30, 0x0F};
    const Colour destination{0xAA, 0x55, 0xF0};
    const ModeCase cases[] = {
        {RasterMode::Copy, {0xC0, 0x30, 0x0F}},   {RasterMode::Merge, {0xEA, 0x75, 0xFF}},
        {RasterMode::Mask, {0x80, 0x10, 0x00}},   {RasterMode::Xor, {0x6A, 0x65, 0xFF}},
        {RasterMode::NotXor, {0x95, 0x9A, 0x00}}, {RasterMode::Invert, {0x55, 0xAA, 0x0F}},
    };
    for (const ModeCase& c : cases) {
        RasterCanvas canvas(8, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x)
                canvas.setPixel(x, y, destination);
        canvas.setRasterMode(c.mode);
        canvas.setForeground(source);
        canvas.moveTo(0, 0);
        canvas.lineTo(8, 0);
        canvas.setPen(PenStyle::Null, 0);
        canvas.setSolidBrush(source);
        canvas.rectangle(0, 1, 8, 2);
        canvas.setPatternBrush(Pattern{}); // all bits clear: the foreground everywhere
        const Point triangle[] = {{0, 2}, {8, 2}, {8, 3}, {0, 3}};
        canvas.polygon(triangle);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(canvas.colourAt(x, y), c.expected) << "mode " << int(c.mode) << " at " << x << "," << y;
                EXPECT_EQ(canvas.pixel(x, y) >> 24, 0xFFu) << "mode " << int(c.mode);
            }
    }
}

// Everything drawn twice in XOR leaves the canvas as it was: every primitive combines
// through the mode, and none paints differently the second time.
// The batch entry for polylines must leave what the single calls leave: the pixels, the
// current position and a dotted pen's rhythm, in every raster mode and pen. Segments run
// inside, across the edges and far outside, some of no length, some starting where the
// previous one ended and some elsewhere.
TEST(RasterCanvas, LineSegmentsDrawAsMoveToAndLineToDo)
{
    struct PenCase {
        PenStyle style;
        int width;
    };
    const PenCase pens[] = {{PenStyle::Solid, 1}, {PenStyle::Solid, 0}, {PenStyle::Dotted, 1}, {PenStyle::Solid, 3},
                            {PenStyle::Null, 1}};
    const RasterMode modes[] = {RasterMode::Copy, RasterMode::Merge, RasterMode::Mask, RasterMode::Xor,
                                RasterMode::NotXor, RasterMode::Invert};
    std::mt19937 random(99);
    std::uniform_int_distribution<int> near(-6, 45);
    std::uniform_int_distribution<int> far(-100000, 100000);
    for (const PenCase& pen : pens) {
        for (RasterMode mode : modes) {
            std::vector<LineSegment> segments;
            Point at{3, 4};
            std::uniform_int_distribution<int> step(-6, 6);
            for (int k = 0; k < 600; ++k) {
                // Kinds 4 to 6 are short steps, which come back over pixels painted before.
                const int kind = int(random() % 7);
                const Point from = kind == 0 ? Point{near(random), near(random)} : at;
                const Point to = kind == 1   ? Point{far(random), far(random)}
                                 : kind == 2 ? from
                                 : kind >= 4 ? Point{from.x + step(random), from.y + step(random)}
                                             : Point{near(random), near(random)};
                segments.push_back({from, to});
                at = to;
            }
            RasterCanvas batch = noisyCanvas(40, 30, 5);
            RasterCanvas single = noisyCanvas(40, 30, 5);
            for (RasterCanvas* canvas : {&batch, &single}) {
                canvas->setRasterMode(mode);
                canvas->setBackgroundMode(BackgroundMode::Opaque);
                canvas->setForeground(Colour{0xC0, 0x30, 0x0F});
                canvas->setBackground(grey);
                canvas->setPen(PenStyle::Dotted, 1);
                canvas->moveTo(1, 1);
                canvas->lineTo(2, 3); // a dotted rhythm under way before the batch
                canvas->setPen(pen.style, pen.width);
            }
            batch.lineSegments(segments);
            for (const LineSegment& segment : segments) {
                if (single.state().position != segment.from)
                    single.moveTo(segment.from.x, segment.from.y);
                single.lineTo(segment.to.x, segment.to.y);
            }
            EXPECT_EQ(batch.state().position, single.state().position);
            // What comes after continues the same rhythm.
            for (RasterCanvas* canvas : {&batch, &single}) {
                canvas->setPen(PenStyle::Dotted, 1);
                canvas->lineTo(39, 29);
            }
            EXPECT_TRUE(samePixels(batch, single)) << "pen style " << int(pen.style) << ", width " << pen.width
                                                   << ", raster mode " << int(mode);
        }
    }
}

// Segments of a few pixels each way (the dense wire scenes are made of them, and the
// canvas paints those of up to five from a table) in a batch, from starts inside, at the
// edges and outside: the pixels of the stepping reference
// (clipLine and forEachLinePixel) combined through the mode, start pixel painted and end
// pixel not, in every raster mode.
TEST(RasterCanvas, ShortSegmentsPaintTheSteppedPixels)
{
    const RasterMode modes[] = {RasterMode::Copy, RasterMode::Merge, RasterMode::Mask, RasterMode::Xor,
                                RasterMode::NotXor, RasterMode::Invert};
    const Point starts[] = {{10, 9}, {0, 0}, {20, 0}, {0, 17}, {1, 1}, {18, 15}, {19, 16}, {-1, 5}, {7, 17}};
    const Colour colour{0x5A, 0xC3, 0x0F};
    for (RasterMode mode : modes) {
        for (const Point from : starts) {
            for (int dx = -7; dx <= 7; ++dx) {
                for (int dy = -7; dy <= 7; ++dy) {
                    const Point to{from.x + dx, from.y + dy};
                    RasterCanvas canvas = noisyCanvas(20, 17, 3);
                    RasterCanvas expected = canvas;
                    canvas.setRasterMode(mode);
                    canvas.setForeground(colour);
                    canvas.setPen(PenStyle::Solid, 1);
                    const LineSegment segment{from, to};
                    canvas.lineSegments(std::span<const LineSegment>(&segment, 1));
                    const LineRun run = clipLine(from, to, ClipRect{0, 0, 20, 17});
                    forEachLinePixel(run, [&](int x, int y) {
                        const Colour before = expected.colourAt(x, y);
                        RasterCanvas one(1, 1);
                        one.setPixel(0, 0, before);
                        one.setRasterMode(mode);
                        one.setForeground(colour);
                        one.setPen(PenStyle::Solid, 1);
                        one.moveTo(0, 0);
                        one.lineTo(1, 0); // paints exactly pixel (0, 0) through the mode
                        expected.setPixel(x, y, one.colourAt(0, 0));
                    });
                    EXPECT_TRUE(samePixels(canvas, expected)) << "mode " << int(mode) << " from " << from.x << ","
                                                              << from.y << " by " << dx << "," << dy;
                }
            }
        }
    }
}

// After a clear, lines of one colour whose raster mode can leave only that colour are
// stored without reading the pixel. Each sequence is drawn twice: as it is, and on a canvas
// that is made to forget what it holds before every step (handing out its pixels does
// that), which always combines through the mode. Both must give the same pixels.
TEST(RasterCanvas, LinesStoredOutrightLeaveWhatTheirModeWould)
{
    using Step = std::function<void(RasterCanvas&)>;
    // A star of long and short lines through the middle, some leaving the canvas: every
    // line crosses the others, so an overwrite where an OR belongs would show.
    auto star = [](Colour colour) {
        return Step([colour](RasterCanvas& canvas) {
            canvas.setForeground(colour);
            std::vector<LineSegment> segments;
            for (int k = 0; k < 24; ++k) {
                const int dx = (k * 7) % 19 - 9, dy = (k * 5) % 17 - 8;
                segments.push_back({{16, 12}, {16 + dx * (k % 3 + 1), 12 + dy * (k % 3 + 1)}});
                segments.push_back({{16 + dy, 12 - dx}, {16 + dy + k % 3, 12 - dx + k % 2}});
            }
            canvas.lineSegments(segments);
        });
    };
    auto single = [](Colour colour, Point from, Point to) {
        return Step([=](RasterCanvas& canvas) {
            canvas.setForeground(colour);
            canvas.moveTo(from.x, from.y);
            canvas.lineTo(to.x, to.y);
        });
    };
    auto clear = [](ClearColour colour) { return Step([colour](RasterCanvas& canvas) { canvas.clear(colour); }); };
    auto mode = [](RasterMode rasterMode) {
        return Step([rasterMode](RasterCanvas& canvas) { canvas.setRasterMode(rasterMode); });
    };
    const Colour green{0, 255, 0}, dark{0x20, 0x10, 0x00};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one colour ORed onto black", {clear(ClearColour::Black), mode(RasterMode::Merge), star(red)}},
        {"a second colour ORs over the first (the right eye over the left)",
         {clear(ClearColour::Black), mode(RasterMode::Merge), star(red), star(blue)}},
        {"the first colour again after another", {clear(ClearColour::Black), mode(RasterMode::Merge), star(red), star(blue), star(red)}},
        {"one colour ANDed onto white", {clear(ClearColour::White), mode(RasterMode::Mask), star(grey)}},
        {"two colours ANDed onto white", {clear(ClearColour::White), mode(RasterMode::Mask), star(grey), star(red)}},
        {"OR onto white leaves white", {clear(ClearColour::White), mode(RasterMode::Merge), star(red)}},
        {"a colour lacking bits of the clear colour", {clear(ClearColour::White), mode(RasterMode::Mask), star(dark), star(dark)}},
        {"XOR twice over", {clear(ClearColour::Black), mode(RasterMode::Xor), star(red), star(red)}},
        {"single lines, one leaving the canvas",
         {clear(ClearColour::Black), mode(RasterMode::Merge), single(red, {0, 0}, {30, 20}), single(blue, {30, 0}, {0, 20}),
          single(red, {-5, 10}, {40, 12}), single(red, {2, 22}, {28, 1})}},
        {"a disc before the lines",
         {clear(ClearColour::Black), mode(RasterMode::Merge),
          Step([&](RasterCanvas& canvas) {
              canvas.setForeground(green);
              canvas.setSolidBrush(green);
              canvas.ellipse(8, 4, 24, 20);
          }),
          star(red)}},
        {"a pixel set before the lines",
         {clear(ClearColour::Black), mode(RasterMode::Merge), Step([&](RasterCanvas& canvas) { canvas.setPixel(16, 12, green); }), star(red)}},
        {"a pixel written through the buffer before the lines",
         {clear(ClearColour::Black), mode(RasterMode::Merge), star(red),
          Step([](RasterCanvas& canvas) { canvas.pixels()[12 * 32 + 16] = toPixel(blue); }), star(red)}},
        {"a copy over the cleared canvas",
         {clear(ClearColour::Black), mode(RasterMode::Merge),
          Step([](RasterCanvas& canvas) { canvas.copyFrom(noisyCanvas(10, 10, 3), 11, 7); }), star(red)}},
        {"a dotted pen between the lines",
         {clear(ClearColour::Black), mode(RasterMode::Merge), star(red),
          Step([](RasterCanvas& canvas) {
              canvas.setBackgroundMode(BackgroundMode::Opaque);
              canvas.setBackground(blue);
              canvas.setPen(PenStyle::Dotted, 1);
          }),
          single(red, {0, 12}, {31, 12}), Step([](RasterCanvas& canvas) { canvas.setPen(PenStyle::Solid, 1); }), star(red)}},
        {"a clear in between starts afresh",
         {clear(ClearColour::Black), mode(RasterMode::Merge), star(blue), clear(ClearColour::Black), star(red), star(red)}},
    };
    for (const Case& c : cases) {
        RasterCanvas drawn = noisyCanvas(32, 24, 11), combined = noisyCanvas(32, 24, 11);
        for (const Step& step : c.steps) {
            step(drawn);
            (void)combined.pixels();
            step(combined);
        }
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(drawn.pixel(x, y), combined.pixel(x, y)) << c.name << ": pixel " << x << ", " << y << "\n"
                                                                   << sketch(drawn, red) << "against\n"
                                                                   << sketch(combined, red);
    }
}

TEST(RasterCanvas, XorTwiceRestores)
{
    RasterCanvas canvas = noisyCanvas(90, 70, 7);
    const RasterCanvas original = canvas;
    auto draw = [](RasterCanvas& c) {
        c.setRasterMode(RasterMode::Xor);
        c.setForeground({0x5A, 0xA5, 0x3C});
        c.setBackground({0x11, 0x22, 0x33});
        c.setBackgroundMode(BackgroundMode::Opaque);
        c.setPen(PenStyle::Solid, 1);
        c.moveTo(-30, -20);
        c.lineTo(120, 85);
        c.lineTo(3, 60);
        c.setPen(PenStyle::Dotted, 1);
        c.lineTo(80, 2);
        c.setPen(PenStyle::Solid, 4);
        c.lineTo(10, 10);
        c.setPen(PenStyle::Solid, 2);
        c.setPatternBrush(Pattern{{0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}});
        const Point star[] = {{45, 2}, {60, 65}, {5, 25}, {85, 25}, {30, 65}};
        c.polygon(star);
        c.setSolidBrush({1, 2, 3});
        c.ellipse(-10, 30, 50, 80);
        c.setPen(PenStyle::Dotted, 1);
        c.rectangle(20, 15, 70, 50);
    };
    draw(canvas);
    EXPECT_FALSE(samePixels(canvas, original));
    draw(canvas);
    EXPECT_TRUE(samePixels(canvas, original));
}

// A closed outline drawn with LineTo in XOR paints each pixel exactly once: the shared
// corner of two segments belongs to the second, so nothing cancels out.
TEST(RasterCanvas, LineToLeavesTheEndPixelSoOutlinesCloseOnce)
{
    RasterCanvas canvas(7, 5);
    canvas.setRasterMode(RasterMode::Xor);
    canvas.setForeground({255, 255, 255}); // white XOR white = black
    canvas.moveTo(1, 1);
    canvas.lineTo(5, 1);
    canvas.lineTo(5, 3);
    canvas.lineTo(1, 3);
    canvas.lineTo(1, 1);
    EXPECT_EQ(sketch(canvas), ".......\n"
                              ".#####.\n"
                              ".#...#.\n"
                              ".#####.\n"
                              ".......\n");
    EXPECT_EQ(canvas.state().position, (Point{1, 1}));

    // The same frame as a polygon with a null brush, and the position stays put.
    RasterCanvas polygon(7, 5);
    polygon.setRasterMode(RasterMode::Xor);
    polygon.setForeground({255, 255, 255});
    polygon.setNullBrush();
    polygon.moveTo(6, 0);
    const Point frame[] = {{1, 1}, {5, 1}, {5, 3}, {1, 3}};
    polygon.polygon(frame);
    EXPECT_EQ(sketch(polygon), sketch(canvas));
    EXPECT_EQ(polygon.state().position, (Point{6, 0}));
}

// A fan of triangles around an inner point, filled in XOR, equals the fill of their
// outer polygon: a seam would stay white, an overlap would turn back to white.
TEST(RasterCanvas, AdjacentPolygonsNeitherGapNorOverlap)
{
    const Point centre{37, 29};
    const Point ring[] = {{5, 3}, {40, 1}, {71, 12}, {66, 50}, {30, 57}, {2, 40}, {11, 22}};
    RasterCanvas fan(75, 60);
    fan.setRasterMode(RasterMode::Xor);
    fan.setPen(PenStyle::Null, 0);
    fan.setSolidBrush(white); // white XOR white = black
    for (std::size_t i = 0; i < std::size(ring); ++i) {
        const Point triangle[] = {centre, ring[i], ring[(i + 1) % std::size(ring)]};
        fan.polygon(triangle);
    }
    RasterCanvas whole(75, 60);
    whole.setPen(PenStyle::Null, 0);
    whole.setSolidBrush(black);
    whole.polygon(ring);
    EXPECT_EQ(sketch(fan), sketch(whole));
}

TEST(RasterCanvas, PolygonFillsRightAndBottomExclusiveByTheEvenOddRule)
{
    RasterCanvas canvas(8, 6);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setSolidBrush(black);
    const Point square[] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
    canvas.polygon(square);
    EXPECT_EQ(sketch(canvas), "........\n"
                              ".#####..\n"
                              ".#####..\n"
                              ".#####..\n"
                              "........\n"
                              "........\n");

    // A five-pointed star drawn in one stroke: its centre pentagon is crossed twice and
    // stays empty, its points are filled.
    RasterCanvas star(41, 41);
    star.setPen(PenStyle::Null, 0);
    star.setSolidBrush(black);
    const Point points[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    star.polygon(points);
    EXPECT_EQ(star.colourAt(20, 22), white) << sketch(star);
    EXPECT_EQ(star.colourAt(20, 5), black) << sketch(star);
    EXPECT_EQ(star.colourAt(5, 16), black) << sketch(star);
    EXPECT_EQ(star.colourAt(30, 34), black) << sketch(star);
}

TEST(RasterCanvas, ShapesFarOutsideAreClipped)
{
    RasterCanvas canvas(64, 48);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setSolidBrush(black);
    const Point huge[] = {{-32767, -32767}, {32767, -32767}, {32767, 32767}, {-32767, 32767}};
    canvas.polygon(huge);
    EXPECT_EQ(countColour(canvas, black), 64 * 48);

    canvas.clear(ClearColour::White);
    canvas.ellipse(-32767, -32767, 32767, 32767);
    EXPECT_EQ(countColour(canvas, black), 64 * 48);

    canvas.clear(ClearColour::White);
    canvas.setPen(PenStyle::Solid, 1);
    canvas.moveTo(-32767, -32767);
    canvas.lineTo(32767, 32767);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(canvas.colourAt(i, i), black) << i;
    EXPECT_EQ(countColour(canvas, black), 48);

    canvas.setPen(PenStyle::Solid, 5);
    canvas.moveTo(-32767, 30);
    canvas.lineTo(32767, 30);
    EXPECT_EQ(canvas.colourAt(0, 28), black);
    EXPECT_EQ(canvas.colourAt(63, 32), black);
    EXPECT_EQ(canvas.colourAt(10, 27), white);
}

struct EllipseCase {
    int left, top, right, bottom;
};

// Whatever the rectangle, the ellipse stays inside it with right and bottom excluded,
// touches all four sides where it is at least 3 wide and high, and is mirror-symmetric.
TEST(RasterCanvas, EllipseFillsItsRectangleSymmetrically)
{
    const EllipseCase cases[] = {{3, 3, 6, 6},   {2, 2, 7, 7},   {1, 4, 22, 11}, {4, 1, 11, 22},
                                 {20, 18, 5, 2}, {6, 6, 16, 16}, {3, 5, 4, 6},   {2, 3, 14, 21}};
    for (const EllipseCase& c : cases) {
        RasterCanvas canvas(26, 26);
        canvas.setPen(PenStyle::Null, 0);
        canvas.setSolidBrush(black);
        canvas.ellipse(c.left, c.top, c.right, c.bottom);
        int left = std::min(c.left, c.right), right = std::max(c.left, c.right);
        int top = std::min(c.top, c.bottom), bottom = std::max(c.top, c.bottom);
        std::string shape = sketch(canvas);
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 26; ++x) {
                if (canvas.colourAt(x, y) != black)
                    continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                EXPECT_EQ(canvas.colourAt(left + right - 1 - x, y), black) << shape;
                EXPECT_EQ(canvas.colourAt(x, top + bottom - 1 - y), black) << shape;
            }
        EXPECT_EQ(minX, left) << shape;
        EXPECT_EQ(maxX, right - 1) << shape;
        EXPECT_EQ(minY, top) << shape;
        EXPECT_EQ(maxY, bottom - 1) << shape;
    }
}

// Point discs: the rectangle (x - r, y - r) to (x + r + 1, y + r + 1) gives a disc
// centred on the pixel; the pen outlines what the brush would fill at the edge.
TEST(RasterCanvas, DiscsAreCentredAndOutlinedByThePen)
{
    RasterCanvas canvas(7, 7);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setSolidBrush(black);
    canvas.ellipse(1, 1, 6, 6);
    EXPECT_EQ(sketch(canvas), ".......\n"
                              "..###..\n"
                              ".#####.\n"
                              ".#####.\n"
                              ".#####.\n"
                              "..###..\n"
                              ".......\n");

    canvas.clear(ClearColour::White);
    canvas.setPen(PenStyle::Solid, 1);
    canvas.setForeground(black);
    canvas.setSolidBrush(grey);
    canvas.ellipse(1, 1, 6, 6);
    EXPECT_EQ(sketch(canvas), ".......\n"
                              "..###..\n"
                              ".#ooo#.\n"
                              ".#ooo#.\n"
                              ".#ooo#.\n"
                              "..###..\n"
                              ".......\n");

    canvas.clear(ClearColour::White);
    canvas.setNullBrush();
    canvas.ellipse(2, 2, 5, 5);
    EXPECT_EQ(sketch(canvas), ".......\n"
                              ".......\n"
                              "..###..\n"
                              "..#.#..\n"
                              "..###..\n"
                              ".......\n"
                              ".......\n");
}

TEST(RasterCanvas, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    RasterCanvas canvas(8, 6);
    canvas.setForeground(black);
    canvas.setSolidBrush(grey);
    canvas.rectangle(6, 5, 1, 1); // corners in any order
    EXPECT_EQ(sketch(canvas), "........\n"
                              ".#####..\n"
                              ".#ooo#..\n"
                              ".#ooo#..\n"
                              ".#####..\n"
                              "........\n");

    canvas.clear(ClearColour::White);
    canvas.setPen(PenStyle::Null, 0);
    canvas.rectangle(1, 1, 6, 5);
    EXPECT_EQ(countColour(canvas, grey), 20);

    canvas.clear(ClearColour::White);
    canvas.setPen(PenStyle::Solid, 2);
    canvas.setNullBrush();
    canvas.rectangle(0, 0, 8, 6);
    EXPECT_EQ(sketch(canvas), "########\n"
                              "########\n"
                              "##....##\n"
                              "##....##\n"
                              "########\n"
                              "########\n");
}

// Pixel (x, y) takes pattern cell (x mod 8, y mod 8) wherever the shape lies, bit 7 is
// the leftmost column, a clear bit gets the foreground, a set bit the background.
TEST(RasterCanvas, PatternBrushIsAlignedToTheCanvasOrigin)
{
    const Pattern pattern{{0x80, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}};
    auto fill = [&](int left, int top) {
        RasterCanvas canvas(40, 40);
        canvas.setPen(PenStyle::Null, 0);
        canvas.setForeground(red);
        canvas.setBackground(blue);
        canvas.setPatternBrush(pattern);
        canvas.rectangle(left, top, left + 20, top + 20);
        return canvas;
    };
    RasterCanvas first = fill(0, 0);
    RasterCanvas second = fill(3, 5);
    for (int y = 5; y < 20; ++y)
        for (int x = 3; x < 20; ++x) {
            bool set = pattern.rows[std::size_t(y % 8)] & (0x80 >> (x % 8));
            EXPECT_EQ(first.colourAt(x, y), set ? blue : red) << x << "," << y;
            EXPECT_EQ(second.colourAt(x, y), first.colourAt(x, y)) << x << "," << y;
        }
    EXPECT_EQ(first.colourAt(0, 0), blue);
    EXPECT_EQ(first.colourAt(1, 0), red);
    EXPECT_EQ(first.colourAt(9, 1), blue); // 0x44: columns 1 and 5
}

TEST(RasterCanvas, DottedPenRhythmContinuesAlongAPolyline)
{
    RasterCanvas canvas(16, 3);
    canvas.setForeground(black);
    canvas.setBackground(grey);
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setPen(PenStyle::Dotted, 1);
    canvas.moveTo(0, 0);
    canvas.lineTo(4, 0);
    canvas.lineTo(15, 0); // continues the rhythm at its fifth pixel
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.moveTo(1, 2); // starts afresh
    canvas.lineTo(15, 2);
    EXPECT_EQ(sketch(canvas), "###ooo###ooo###.\n"
                              "................\n"
                              ".###...###...##.\n");
}

// "3-D" at size 20 puts its ink in the cell whose top-left corner is the point, and
// nothing above it or left of it.
TEST(RasterCanvas, TextSitsInItsCellBelowAndRightOfThePoint)
{
    RasterCanvas canvas(120, 80);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setForeground(black);
    canvas.setFont("Arial", 20);
    Point extent = canvas.textExtent("3-D");
    ASSERT_NE(extent.y, 0) << kuvix::test::missingFont("Arial");
    EXPECT_EQ(extent.y, 20);
    EXPECT_GT(extent.x, 20);
    EXPECT_LT(extent.x, 45);
    canvas.setRasterMode(RasterMode::Xor); // text ignores the mode
    canvas.textOut(30, 40, "3-D");
    int ink = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            if (canvas.colourAt(x, y) == black) {
                ++ink;
                EXPECT_TRUE(x >= 30 && x < 30 + extent.x && y >= 40 && y < 60) << x << "," << y << "\n" << sketch(canvas);
            }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(countColour(canvas, black) + countColour(canvas, white), 120 * 80);

    // Opaque text paints its whole cell strip; smaller sizes draw smaller.
    canvas.clear(ClearColour::White);
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackground(grey);
    canvas.textOut(30, 40, "3-D");
    EXPECT_EQ(countColour(canvas, grey) + countColour(canvas, black), extent.x * 20);
    EXPECT_EQ(canvas.colourAt(30, 40), grey);
    canvas.setFont("Arial", 10);
    EXPECT_LT(canvas.textExtent("3-D").x, extent.x);

    // Text across the edges is clipped, not wrapped or dropped.
    canvas.clear(ClearColour::White);
    canvas.setFont("Arial", 34);
    canvas.textOut(-10, -12, "Wand");
    canvas.textOut(100, 70, "Wand");
    canvas.textOut(-2000000000, 2000000000, "Wand");
    EXPECT_GT(countColour(canvas, black), 0);
}

// The installer's title font: the system font with a character width of its own and
// slanted. The width stretches the text across and leaves the cell height alone; italic
// reaches fontconfig through the face.
TEST(RasterCanvas, AFontWidthStretchesTheTextAcrossAndItalicSlantsIt)
{
    RasterCanvas canvas(400, 120);
    canvas.selectSystemFont();
    const TextMetrics system = canvas.textMetrics();
    ASSERT_NE(system.height, 0) << kuvix::test::missingFont(systemFontFace);
    EXPECT_EQ(system.height, systemFontSize);
    EXPECT_GT(system.averageCharWidth, 3);
    EXPECT_LT(system.averageCharWidth, systemFontSize);

    canvas.setFont(systemFontFace, 40);
    const Point natural = canvas.textExtent("Kuvix");
    const int naturalWidth = canvas.textMetrics().averageCharWidth;
    canvas.setFont(systemFontFace, 40, 2 * naturalWidth);
    const Point wide = canvas.textExtent("Kuvix");
    EXPECT_EQ(canvas.textMetrics(), (TextMetrics{40, 2 * naturalWidth}));
    EXPECT_EQ(wide.y, 40);
    EXPECT_NEAR(double(wide.x) / natural.x, 2.0, 0.15);

    // Upright, the left edge of the "K" stands vertical; slanted, its top row starts
    // further right than its bottom row. The slant is the face's own: a machine without
    // a bold italic face gives the upright one.
    ASSERT_EQ(kuvix::test::missingFont(std::string(systemFontFace) + ":italic"), "");
    const auto leftInk = [&canvas](int row) {
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.colourAt(x, row) == black)
                return x;
        return -1;
    };
    for (const std::string& face : {std::string(systemFontFace), std::string(systemFontFace) + ":italic"}) {
        canvas.clear(ClearColour::White);
        canvas.setBackgroundMode(BackgroundMode::Transparent);
        canvas.setFont(face, 80, 28);
        canvas.textOut(10, 10, "K");
        int top = 10, bottom = 89;
        while (top < bottom && leftInk(top) < 0)
            ++top;
        while (bottom > top && leftInk(bottom) < 0)
            --bottom;
        ASSERT_GT(bottom - top, 30) << face;
        const int slant = leftInk(top + 2) - leftInk(bottom - 2);
        if (face.ends_with("italic"))
            EXPECT_GT(slant, 5) << face;
        else
            EXPECT_LE(std::abs(slant), 1) << face;
    }
}

// A machine whose font configuration lists no fonts: text draws nothing, measures
// nothing, and nothing else is disturbed.
TEST(RasterCanvas, TextWithoutAnyFontDrawsNothing)
{
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "kuvix_no_fonts";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << folder.string()
                                         << "</cachedir></fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    std::string saved = previous ? previous : "";
    setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
    RasterCanvas canvas(40, 30);
    // A cache of its own, loading its configuration from what the environment names now.
    canvas.shareGlyphCache(std::make_shared<GlyphCache>(FontSetup::Own));
    canvas.setFont("Arial", 20);
    canvas.setBackgroundMode(BackgroundMode::Opaque);
    canvas.setBackground(grey);
    canvas.textOut(2, 2, "3-D");
    canvas.selectSystemFont();
    canvas.textOut(2, 2, "3-D");
    Point extent = canvas.textExtent("3-D");
    if (previous)
        setenv("FONTCONFIG_FILE", saved.c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(countColour(canvas, white), 40 * 30);
    EXPECT_EQ(extent, (Point{0, 0}));
}

// Clearing goes by blocks of pixels: canvases smaller than one, of whole blocks and with
// a part-block left over must all end up in the one colour, every pixel of them.
TEST(RasterCanvas, ClearReachesEveryPixelWhateverTheSize)
{
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1, 1}, Size{45, 45}, Size{64, 32}, Size{65, 33}, Size{1280, 7}, Size{3, 1500}}) {
        for (const ClearColour colour : {ClearColour::Black, ClearColour::White}) {
            RasterCanvas canvas = noisyCanvas(size.width, size.height, 3);
            canvas.clear(colour);
            const Colour expected = colour == ClearColour::Black ? black : white;
            EXPECT_EQ(countColour(canvas, expected), size.width * size.height)
                << size.width << " x " << size.height << ", " << (colour == ClearColour::Black ? "black" : "white");
        }
    }
}

TEST(RasterCanvas, ClearAndCopyAreClippedAndIgnoreTheMode)
{
    RasterCanvas canvas(6, 4);
    canvas.setRasterMode(RasterMode::Mask);
    canvas.clear(ClearColour::Black);
    EXPECT_EQ(countColour(canvas, black), 24);
    RasterCanvas stamp(3, 3);
    stamp.setPixel(0, 0, red);
    stamp.setPixel(2, 2, blue);
    stamp.setPixel(5, 5, red); // outside: ignored
    canvas.copyFrom(stamp, -2, -2);
    canvas.copyFrom(stamp, 4, 2);
    EXPECT_EQ(sketch(canvas), "o#####\n"
                              "######\n"
                              "####o.\n"
                              "####..\n");
    EXPECT_EQ(canvas.colourAt(0, 0), blue);
    EXPECT_EQ(canvas.colourAt(4, 2), red);
}

// A stencil picture is stretched over the whole sheet: every target pixel takes the source
// pixel its centre falls on, enlarging and shrinking alike, clipped to the canvas.
TEST(RasterCanvas, StretchTakesTheNearestSourcePixel)
{
    RasterCanvas picture(2, 2);
    picture.setPixel(0, 0, black);
    picture.setPixel(1, 1, red);
    RasterCanvas enlarged(6, 4);
    enlarged.stretchFrom(picture, 0, 0, 6, 4);
    EXPECT_EQ(sketch(enlarged), "###...\n"
                                "###...\n"
                                "...ooo\n"
                                "...ooo\n");

    RasterCanvas stripes(8, 1);
    for (int x = 0; x < 8; x += 2)
        stripes.setPixel(x, 0, black);
    RasterCanvas shrunk(4, 3);
    shrunk.stretchFrom(stripes, 0, 0, 4, 1);
    // Centres at source columns 1, 3, 5, 7: all white; nothing below the target rectangle.
    EXPECT_EQ(sketch(shrunk), "....\n....\n....\n");
    shrunk.stretchFrom(stripes, -1, 1, 3, 2); // columns 0.. of the target hold source 4 and 6
    EXPECT_EQ(sketch(shrunk), "....\n##..\n##..\n");

    RasterCanvas untouched(3, 3);
    untouched.stretchFrom(picture, 0, 0, 0, 3);
    untouched.stretchFrom(RasterCanvas(0, 0), 0, 0, 3, 3);
    EXPECT_EQ(sketch(untouched), "...\n...\n...\n");
}

TEST(DefaultPalette, NearestEntryBySquaredDistance)
{
    const std::pair<Colour, int> cases[] = {
        {black, 0},           {white, 19},           {{250, 250, 250}, 19}, {{255, 250, 235}, 10},
        {{100, 10, 0}, 1},    {{190, 195, 190}, 7},  {{200, 100, 0}, 3},    {{64, 32, 0}, 0},
        {{0, 160, 160}, 6},   {{0, 192, 192}, 18},   {{160, 161, 163}, 11}, {{0, 0, 200}, 16},     {{192, 0, 0}, 13},
    };
    RasterCanvas trueColour(1, 1);
    RasterCanvas palette(1, 1, ColourDepth::Palette256);
    EXPECT_TRUE(trueColour.trueColour());
    EXPECT_FALSE(palette.trueColour());
    for (auto [colour, index] : cases) {
        EXPECT_EQ(nearestPaletteIndex(colour), index)
            << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue);
        EXPECT_EQ(trueColour.nearestPaletteIndex(colour), index);
        EXPECT_EQ(palette.nearestPaletteIndex(colour), index);
    }
    EXPECT_EQ(defaultPalette[0], black);
}

} // namespace
} // namespace kuvix::gdi
