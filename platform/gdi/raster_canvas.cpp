#include "platform/gdi/raster_canvas.h"

#include "platform/gdi/ellipse_scan.h"
#include "platform/gdi/glyph_cache.h"
#include "platform/gdi/raster_ops.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kuvix::gdi {

namespace {

// A dotted pen paints three pixels and leaves three.
constexpr int dotLength = 3;
constexpr int dotPeriod = 2 * dotLength;

// Text arrives as UTF-8; a byte that does not start a well-formed sequence is taken as
// a Latin-1 character, so older single-byte texts still show their umlauts.
void decodeText(std::string_view text, std::vector<char32_t>& characters)
{
    characters.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t value = lead;
        bool wellFormed = length >= 1 && i + std::size_t(length) <= text.size();
        if (wellFormed && length > 1) {
            value = lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                unsigned char next = static_cast<unsigned char>(text[i + std::size_t(k)]);
                if ((next >> 6) != 0x2) {
                    wellFormed = false;
                    break;
                }
                value = (value << 6) | (next & 0x3F);
            }
            static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (wellFormed && (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
                wellFormed = false;
        }
        if (!wellFormed) {
            characters.push_back(lead);
            ++i;
        } else {
            characters.push_back(value);
            i += std::size_t(length);
        }
    }
}

template<RasterMode mode>
void strokeRun(Pixel* pixels, int stride, const LineRun& run, Pixel colour)
{
    std::ptrdiff_t offset = std::ptrdiff_t(run.y) * stride + run.x;
    std::ptrdiff_t majorStep = run.xMajor ? run.majorStep : std::ptrdiff_t(run.majorStep) * stride;
    std::ptrdiff_t minorStep = run.xMajor ? std::ptrdiff_t(run.minorStep) * stride : run.minorStep;
    // The error term counted from -modulus up, so the minor step is a sign test.
    std::int64_t error = run.remainder - run.modulus;
    const std::int64_t increment = run.increment;
    const std::int64_t modulus = run.modulus;
    for (int count = run.count; count > 0; --count) {
        pixels[offset] = combine<mode>(colour, pixels[offset]);
        offset += majorStep;
        error += increment;
        if (error >= 0) {
            error -= modulus;
            offset += minorStep;
        }
    }
}

// A line with both ends on the canvas needs no clipping: the textbook loop, with the
// same rounding as clipLine (a minor step when the decision is strictly positive).
template<RasterMode mode>
[[gnu::always_inline]] inline void strokeInside(Pixel* pixels, int stride, Point from, Point to, Pixel colour)
{
    int dx = std::abs(to.x - from.x);
    int dy = std::abs(to.y - from.y);
    std::ptrdiff_t stepX = to.x < from.x ? -1 : 1;
    std::ptrdiff_t stepY = to.y < from.y ? -std::ptrdiff_t(stride) : std::ptrdiff_t(stride);
    std::ptrdiff_t offset = std::ptrdiff_t(from.y) * stride + from.x;
    std::ptrdiff_t majorStep = stepX, minorStep = stepY;
    int major = dx, minor = dy;
    if (dy > dx) {
        std::swap(majorStep, minorStep);
        std::swap(major, minor);
    }
    int decision = 2 * minor - major;
    for (int count = major; count > 0; --count) {
        pixels[offset] = combine<mode>(colour, pixels[offset]);
        if (decision > 0) {
            offset += minorStep;
            decision -= 2 * major;
        }
        decision += 2 * minor;
        offset += majorStep;
    }
}

template<RasterMode mode>
void fillSpans(Pixel* pixels, int stride, const std::vector<Span>& spans, Pixel colour)
{
    for (const Span& span : spans) {
        Pixel* row = pixels + std::ptrdiff_t(span.y) * stride;
        for (int x = span.x0; x < span.x1; ++x)
            row[x] = combine<mode>(colour, row[x]);
    }
}

// The pattern's 8 x 8 pixels in the two colours; pixel (x, y) of the canvas takes cell
// (x & 7, y & 7), which aligns the pattern to the canvas origin. Each row is held twice
// over, so eight pixels from any start column are contiguous and whole groups of eight
// go through one unrolled step.
using PatternPixels = std::array<std::array<Pixel, 16>, 8>;

// Written in place, without branches: a shaded frame expands a pattern for nearly every
// plane it fills, as the shade changes from one plane to the next.
void expandPattern(const Pattern& pattern, Pixel foreground, Pixel background, PatternPixels& cells)
{
    for (std::size_t row = 0; row < 8; ++row) {
        const Pixel bits = pattern.rows[row];
        for (std::size_t column = 0; column < 8; ++column) {
            const Pixel set = Pixel(0) - ((bits >> (7 - column)) & 1);
            const Pixel value = (background & set) | (foreground & ~set);
            cells[row][column] = value;
            cells[row][column + 8] = value;
        }
    }
}

template<RasterMode mode>
void fillSpansPattern(Pixel* pixels, int stride, const std::vector<Span>& spans, const PatternPixels& cells)
{
    for (const Span& span : spans) {
        Pixel* row = pixels + std::ptrdiff_t(span.y) * stride;
        const Pixel* phase = cells[std::size_t(span.y & 7)].data() + (span.x0 & 7);
        int x = span.x0;
        for (; x + 8 <= span.x1; x += 8)
            for (int k = 0; k < 8; ++k)
                row[x + k] = combine<mode>(phase[k], row[x + k]);
        for (int k = 0; x < span.x1; ++x, ++k)
            row[x] = combine<mode>(phase[k], row[x]);
    }
}

void appendClipped(std::vector<Span>& into, ClipRect clip, int y, std::int64_t x0, std::int64_t x1)
{
    x0 = std::max<std::int64_t>(x0, clip.left);
    x1 = std::min<std::int64_t>(x1, clip.right);
    if (x0 < x1 && y >= clip.top && y < clip.bottom)
        into.push_back(Span{y, int(x0), int(x1)});
}

// Rows of a rectangle [left, right) x [top, bottom), clipped.
void appendRectangle(std::vector<Span>& into, ClipRect clip, std::int64_t left, std::int64_t top,
                     std::int64_t right, std::int64_t bottom)
{
    if (left >= right)
        return;
    std::int64_t first = std::max<std::int64_t>(top, clip.top);
    std::int64_t end = std::min<std::int64_t>(bottom, clip.bottom);
    for (std::int64_t y = first; y < end; ++y)
        appendClipped(into, clip, int(y), left, right);
}

// The current position is stored as one 64-bit word: the next LineTo loads it as one,
// and a wide load right after two narrow stores stalls until they drain, which costs
// about as much as drawing a short segment.
void storePosition(DrawingState& state, Point position)
{
    static_assert(sizeof(Point) == sizeof(std::uint64_t));
    std::uint64_t word = std::bit_cast<std::uint64_t>(position);
    std::memcpy(static_cast<void*>(&state.position), &word, sizeof word);
}

} // namespace

RasterCanvas::RasterCanvas(int width, int height, ColourDepth depth)
    : depth(depth)
{
    resize(width, height);
}

const std::shared_ptr<GlyphCache>& RasterCanvas::glyphCache()
{
    if (!glyphs)
        glyphs = std::make_shared<GlyphCache>();
    return glyphs;
}

void RasterCanvas::resize(int width, int height)
{
    assert(width >= 0 && height >= 0);
    canvasWidth = std::max(width, 0);
    canvasHeight = std::max(height, 0);
    for (int dx = -shortLineReach; dx <= shortLineReach; ++dx)
        for (int dy = -shortLineReach; dy <= shortLineReach; ++dy) {
            const ShortLine line = shortLine(dx, dy);
            auto offset = [&](int i) { return i < line.count ? line.steps[i].y * canvasWidth + line.steps[i].x : 0; };
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2)
                shortLines.second[std::size_t((dx + 2) * 5 + dy + 2)] = offset(1);
            for (int i = 1; i < shortLineReach; ++i)
                shortLines.rest[std::size_t((dx + 5) * 11 + dy + 5)][std::size_t(i - 1)] = offset(i);
        }
    buffer.assign(std::size_t(canvasWidth) * std::size_t(canvasHeight), toPixel(white));
    forgetContents();
}

void RasterCanvas::setPixel(int x, int y, Colour colour)
{
    forgetContents();
    if (bounds().contains(x, y))
        buffer[std::size_t(y) * std::size_t(canvasWidth) + std::size_t(x)] = toPixel(colour);
}

void RasterCanvas::copyFrom(const RasterCanvas& source, int x, int y)
{
    forgetContents();
    std::int64_t left = std::max<std::int64_t>(x, 0);
    std::int64_t top = std::max<std::int64_t>(y, 0);
    std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + source.canvasWidth, canvasWidth);
    std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + source.canvasHeight, canvasHeight);
    if (left >= right || top >= bottom)
        return;
    for (std::int64_t row = top; row < bottom; ++row) {
        const Pixel* from = source.buffer.data() + (row - y) * source.canvasWidth + (left - x);
        Pixel* to = buffer.data() + row * canvasWidth + left;
        // A canvas copied onto itself may overlap.
        std::memmove(to, from, std::size_t(right - left) * sizeof(Pixel));
    }
}

void RasterCanvas::stretchFrom(const RasterCanvas& source, int x, int y, int width, int height)
{
    forgetContents();
    if (width <= 0 || height <= 0 || source.canvasWidth <= 0 || source.canvasHeight <= 0)
        return;
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + width, canvasWidth);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + height, canvasHeight);
    for (std::int64_t row = top; row < bottom; ++row) {
        // The centre of target row r lies at (r + 1/2) / height of the picture's height.
        const std::int64_t sourceRow = ((row - y) * 2 + 1) * source.canvasHeight / (std::int64_t(height) * 2);
        const Pixel* from = source.buffer.data() + sourceRow * source.canvasWidth;
        Pixel* to = buffer.data() + row * canvasWidth;
        for (std::int64_t column = left; column < right; ++column) {
            const std::int64_t sourceColumn = ((column - x) * 2 + 1) * source.canvasWidth / (std::int64_t(width) * 2);
            to[column] = from[sourceColumn];
        }
    }
}

void RasterCanvas::clear(ClearColour colour)
{
    // One block is filled pixel by pixel and then copied over the rest: the library's copy
    // moves whole vector registers, where a fill compiles to one store per pixel, and the
    // clear of every frame counts as much as drawing a large scene.
    constexpr std::size_t block = 2048;
    const Pixel value = toPixel(colour == ClearColour::White ? white : black);
    contents = Contents{KnownContents::Cleared, value, 0};
    Pixel* pixels = buffer.data();
    const std::size_t total = buffer.size();
    const std::size_t first = std::min(total, block);
    std::fill(pixels, pixels + first, value);
    for (std::size_t done = first; done < total; done += block)
        std::memcpy(pixels + done, pixels, std::min(block, total - done) * sizeof(Pixel));
}

RasterMode RasterCanvas::lineModeFor(Pixel colour)
{
    const RasterMode mode = drawingState.rasterMode;
    const bool onlyThisColour = contents.known == KnownContents::Cleared ||
                                (contents.known == KnownContents::ClearedAndLines && contents.lines == colour);
    bool leavesColour = false;
    withRasterMode(mode, [&](auto kind) {
        constexpr RasterMode rasterMode = decltype(kind)::value;
        leavesColour = combine<rasterMode>(colour, contents.cleared) == colour && combine<rasterMode>(colour, colour) == colour;
    });
    if (onlyThisColour && leavesColour) {
        contents.known = KnownContents::ClearedAndLines;
        contents.lines = colour;
        return RasterMode::Copy;
    }
    forgetContents();
    return mode;
}

void RasterCanvas::moveTo(int x, int y)
{
    storePosition(drawingState, {x, y});
    dotPhase = 0;
}

void RasterCanvas::lineTo(int x, int y)
{
    Point from = drawingState.position;
    Point to{x, y};
    storePosition(drawingState, to);
    // The renderer's case, hundreds of thousands of times a frame: a thin solid pen with
    // both ends on the canvas goes straight to its loop.
    auto onCanvas = [&](Point p) { return unsigned(p.x) < unsigned(canvasWidth) && unsigned(p.y) < unsigned(canvasHeight); };
    if (drawingState.penStyle == PenStyle::Solid && drawingState.penWidth <= 1 && onCanvas(from) && onCanvas(to)) {
        Pixel colour = toPixel(drawingState.foreground);
        withRasterMode(lineModeFor(colour), [&](auto mode) {
            strokeInside<decltype(mode)::value>(buffer.data(), canvasWidth, from, to, colour);
        });
        return;
    }
    forgetContents();
    strokeLine(from, to);
}

void RasterCanvas::lineSegments(std::span<const LineSegment> segments)
{
    if (segments.empty())
        return;
    // Dotted and wide pens keep their rhythm and nib through the single calls.
    if (drawingState.penStyle != PenStyle::Solid || drawingState.penWidth > 1) {
        Canvas::lineSegments(segments);
        return;
    }
    const Pixel colour = toPixel(drawingState.foreground);
    Point position = drawingState.position;
    // Any bit set when some segment starts away from where the one before it ended.
    std::uint64_t moved = 0;
    // Where the canvas holds nothing but the clear colour and lines of this colour, the
    // lines of one or two pixels store it outright: that saves reading a pixel just
    // written. Longer ones keep reading first, which brings their rows into the cache
    // side by side, where stores alone would wait for them one at a time.
    const RasterMode modeInEffect = drawingState.rasterMode;
    const bool outright = lineModeFor(colour) == RasterMode::Copy;
    auto drawAll = [&](auto mode, auto shortMode) {
        constexpr RasterMode rasterMode = decltype(mode)::value;
        constexpr RasterMode shortestMode = decltype(shortMode)::value;
        Pixel* pixels = buffer.data();
        const unsigned width = unsigned(canvasWidth), height = unsigned(canvasHeight);
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const LineSegment& segment = segments[k];
            const Point from = segment.from, to = segment.to;
            moved |= std::bit_cast<std::uint64_t>(from) ^ std::bit_cast<std::uint64_t>(position);
            position = to;
            if (std::max(unsigned(from.x), unsigned(to.x)) < width && std::max(unsigned(from.y), unsigned(to.y)) < height) {
                // Where painting a pixel twice in the one colour leaves what painting it once
                // does, a short line paints its pixels from the offset table, the unused
                // entries repainting the start pixel. For a line of a few pixels the stepping
                // costs more than the pixels, and dense scenes are made of such lines.
                if constexpr (rasterMode == RasterMode::Copy || rasterMode == RasterMode::Merge ||
                              rasterMode == RasterMode::Mask) {
                    const int dx = to.x - from.x, dy = to.y - from.y;
                    Pixel* start = pixels + std::ptrdiff_t(from.y) * canvasWidth + from.x;
                    if (unsigned(dx + 2) <= 4 && unsigned(dy + 2) <= 4) {
                        if ((dx | dy) == 0)
                            continue; // no length, no pixel
                        const std::int32_t second = shortLines.second[std::size_t((dx + 2) * 5 + dy + 2)];
                        start[0] = combine<shortestMode>(colour, start[0]);
                        start[second] = combine<shortestMode>(colour, start[second]);
                        continue;
                    }
                    if (unsigned(dx + 5) <= 10 && unsigned(dy + 5) <= 10) {
                        // All pixels read before any is written: an unused entry reads the
                        // start pixel as it was and writes what the start pixel gets.
                        // The offsets are taken by value: pixels and offsets may alias as far
                        // as the compiler knows, so a reference would be read again after
                        // every store.
                        const std::array<std::int32_t, 4> rest = shortLines.rest[std::size_t((dx + 5) * 11 + dy + 5)];
                        const Pixel first = start[0], p1 = start[rest[0]], p2 = start[rest[1]], p3 = start[rest[2]],
                                    p4 = start[rest[3]];
                        start[0] = combine<rasterMode>(colour, first);
                        start[rest[0]] = combine<rasterMode>(colour, p1);
                        start[rest[1]] = combine<rasterMode>(colour, p2);
                        start[rest[2]] = combine<rasterMode>(colour, p3);
                        start[rest[3]] = combine<rasterMode>(colour, p4);
                        continue;
                    }
                }
                strokeInside<rasterMode>(pixels, canvasWidth, from, to, colour);
                continue;
            }
            LineRun run = clipLine(from, to, bounds());
            if (run.count != 0)
                strokeRun<rasterMode>(pixels, canvasWidth, run, colour);
        }
    };
    withRasterMode(modeInEffect, [&](auto mode) {
        constexpr RasterMode rasterMode = decltype(mode)::value;
        if constexpr (rasterMode == RasterMode::Merge || rasterMode == RasterMode::Mask) {
            if (outright) {
                drawAll(mode, RasterModeTag<RasterMode::Copy>{});
                return;
            }
        }
        drawAll(mode, mode);
    });
    // As MoveTo would have left them: the position at the last end, a dotted rhythm that
    // starts afresh after any move.
    storePosition(drawingState, position);
    if (moved != 0)
        dotPhase = 0;
}

void RasterCanvas::strokeLine(Point from, Point to)
{
    switch (drawingState.penStyle) {
    case PenStyle::Null:
        return;
    case PenStyle::Dotted:
        // Styles only apply to thin pens; wider ones draw solid, as on the old desktop.
        if (drawingState.penWidth <= 1) {
            strokeDottedLine(from, to);
            return;
        }
        break;
    case PenStyle::Solid:
        break;
    }
    if (drawingState.penWidth <= 1) {
        strokeThinLine(from, to);
        return;
    }
    scanThickLine(from, to, drawingState.penWidth, bounds(), scratch.thickLine, scratch.spans);
    paintSpans(scratch.spans, toPixel(drawingState.foreground));
}

void RasterCanvas::strokeThinLine(Point from, Point to)
{
    auto onCanvas = [&](Point p) { return unsigned(p.x) < unsigned(canvasWidth) && unsigned(p.y) < unsigned(canvasHeight); };
    if (onCanvas(from) && onCanvas(to)) {
        Pixel colour = toPixel(drawingState.foreground);
        withRasterMode(drawingState.rasterMode, [&](auto mode) {
            strokeInside<decltype(mode)::value>(buffer.data(), canvasWidth, from, to, colour);
        });
        return;
    }
    LineRun run = clipLine(from, to, bounds());
    if (run.count == 0)
        return;
    Pixel colour = toPixel(drawingState.foreground);
    withRasterMode(drawingState.rasterMode, [&](auto mode) {
        strokeRun<decltype(mode)::value>(buffer.data(), canvasWidth, run, colour);
    });
}

void RasterCanvas::strokeDottedLine(Point from, Point to)
{
    std::int64_t steps = std::max(std::llabs(std::int64_t(to.x) - from.x), std::llabs(std::int64_t(to.y) - from.y));
    LineRun run = clipLine(from, to, bounds());
    int phase = dotPhase;
    dotPhase = int((phase + steps) % dotPeriod);
    if (run.count == 0)
        return;
    Pixel dot = toPixel(drawingState.foreground);
    Pixel gap = toPixel(drawingState.background);
    bool paintGaps = drawingState.backgroundMode == BackgroundMode::Opaque;
    withRasterMode(drawingState.rasterMode, [&](auto mode) {
        int step = int((std::int64_t(phase) + run.firstStep) % dotPeriod);
        forEachLinePixel(run, [&](int x, int y) {
            Pixel& target = buffer[std::size_t(y) * std::size_t(canvasWidth) + std::size_t(x)];
            if (step < dotLength)
                target = combine<decltype(mode)::value>(dot, target);
            else if (paintGaps)
                target = combine<decltype(mode)::value>(gap, target);
            if (++step == dotPeriod)
                step = 0;
        });
    });
}

void RasterCanvas::paintSpans(const std::vector<Span>& spans, Pixel colour)
{
    withRasterMode(drawingState.rasterMode, [&](auto mode) {
        fillSpans<decltype(mode)::value>(buffer.data(), canvasWidth, spans, colour);
    });
}

void RasterCanvas::paintBrush(const std::vector<Span>& spans)
{
    switch (drawingState.brushStyle) {
    case BrushStyle::Null:
        return;
    case BrushStyle::Solid:
        paintSpans(spans, toPixel(drawingState.brushColour));
        return;
    case BrushStyle::Pattern: {
        Pixel foreground = toPixel(drawingState.foreground);
        Pixel background = toPixel(drawingState.background);
        if (!scratch.patternExpanded || scratch.expandedPattern != drawingState.brushPattern ||
            scratch.expandedForeground != foreground || scratch.expandedBackground != background) {
            expandPattern(drawingState.brushPattern, foreground, background, scratch.patternPixels);
            scratch.expandedPattern = drawingState.brushPattern;
            scratch.expandedForeground = foreground;
            scratch.expandedBackground = background;
            scratch.patternExpanded = true;
            const Pattern& rows = drawingState.brushPattern;
            const bool allClear = std::all_of(rows.rows.begin(), rows.rows.end(), [](std::uint8_t r) { return r == 0x00; });
            const bool allSet = std::all_of(rows.rows.begin(), rows.rows.end(), [](std::uint8_t r) { return r == 0xFF; });
            scratch.patternUniform = allClear || allSet || foreground == background;
        }
        // A pattern of one colour (the true-colour planes' pattern 0) fills like a solid
        // brush, without looking up a cell per pixel.
        if (scratch.patternUniform) {
            paintSpans(spans, scratch.patternPixels[0][0]);
            return;
        }
        const PatternPixels& cells = scratch.patternPixels;
        withRasterMode(drawingState.rasterMode, [&](auto mode) {
            fillSpansPattern<decltype(mode)::value>(buffer.data(), canvasWidth, spans, cells);
        });
        return;
    }
    }
}

void RasterCanvas::polygon(std::span<const Point> vertices)
{
    forgetContents();
    if (vertices.size() < 2)
        return;
    if (drawingState.brushStyle != BrushStyle::Null) {
        scanPolygon(vertices, bounds(), scratch.polygon, scratch.spans);
        paintBrush(scratch.spans);
    }
    if (drawingState.penStyle == PenStyle::Null)
        return;
    // The outline goes round once, each vertex painted by the edge leaving it; the
    // current position stays where it was.
    int savedPhase = dotPhase;
    dotPhase = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        strokeLine(vertices[i], vertices[(i + 1) % vertices.size()]);
    dotPhase = savedPhase;
}

void RasterCanvas::rectangle(int left, int top, int right, int bottom)
{
    forgetContents();
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    ClipRect clip = bounds();
    std::int64_t inset = 0;
    bool pen = drawingState.penStyle != PenStyle::Null;
    if (pen)
        inset = std::max(drawingState.penWidth, 1);
    bool dotted = pen && drawingState.penStyle == PenStyle::Dotted && drawingState.penWidth <= 1;

    // The brush fills what the pen leaves inside.
    scratch.spans.clear();
    appendRectangle(scratch.spans, clip, left + inset, top + inset, right - inset, bottom - inset);
    paintBrush(scratch.spans);
    if (!pen)
        return;
    if (dotted) {
        // A dotted frame follows its outline round, so the rhythm runs along it.
        int savedPhase = dotPhase;
        dotPhase = 0;
        const Point corners[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        if (std::int64_t(right) - left == 1 || std::int64_t(bottom) - top == 1) {
            strokeDottedLine(corners[0], corners[2]);
            Point end = corners[2];
            scratch.spans.clear();
            appendClipped(scratch.spans, clip, end.y, end.x, std::int64_t(end.x) + 1);
            paintSpans(scratch.spans, toPixel(drawingState.foreground));
        } else {
            for (int i = 0; i < 4; ++i)
                strokeDottedLine(corners[i], corners[(i + 1) % 4]);
        }
        dotPhase = savedPhase;
        return;
    }
    std::int64_t innerTop = std::min<std::int64_t>(top + inset, bottom);
    std::int64_t innerBottom = std::max<std::int64_t>(bottom - inset, innerTop);
    scratch.outlineSpans.clear();
    appendRectangle(scratch.outlineSpans, clip, left, top, right, innerTop);
    for (std::int64_t y = std::max<std::int64_t>(innerTop, clip.top); y < std::min<std::int64_t>(innerBottom, clip.bottom); ++y) {
        std::int64_t innerLeft = std::min<std::int64_t>(left + inset, right);
        std::int64_t innerRight = std::max<std::int64_t>(right - inset, innerLeft);
        appendClipped(scratch.outlineSpans, clip, int(y), left, innerLeft);
        appendClipped(scratch.outlineSpans, clip, int(y), innerRight, right);
    }
    appendRectangle(scratch.outlineSpans, clip, left, innerBottom, right, bottom);
    paintSpans(scratch.outlineSpans, toPixel(drawingState.foreground));
}

void RasterCanvas::ellipse(int left, int top, int right, int bottom)
{
    forgetContents();
    // Dotted pens outline ellipses solid: their rhythm is defined along lines, and the
    // suite draws its dotted rubber bands with lines and rectangles.
    int outlineWidth = drawingState.penStyle == PenStyle::Null ? 0 : std::max(drawingState.penWidth, 1);
    scanEllipse(left, top, right, bottom, outlineWidth, bounds(), scratch.spans, scratch.outlineSpans);
    paintBrush(scratch.spans);
    paintSpans(scratch.outlineSpans, toPixel(drawingState.foreground));
}

void RasterCanvas::textOut(int x, int y, std::string_view text)
{
    forgetContents();
    if (text.empty())
        return;
    GlyphCache& cache = *glyphCache();
    SizedFont& font = selectedFont();
    if (!font.available)
        return;
    decodeText(text, scratch.characters);

    // Text is drawn as it is, whatever the raster mode: the mode belongs to pens and
    // brushes. Opaque text first paints its cells, one strip as wide as the advance.
    if (drawingState.backgroundMode == BackgroundMode::Opaque) {
        std::int64_t advance = 0;
        for (char32_t character : scratch.characters)
            if (const Glyph* glyph = cache.glyph(font, character))
                advance += glyph->advance;
        scratch.spans.clear();
        appendRectangle(scratch.spans, bounds(), x, y, x + advance, std::int64_t(y) + font.cellHeight);
        fillSpans<RasterMode::Copy>(buffer.data(), canvasWidth, scratch.spans, toPixel(drawingState.background));
    }

    Pixel ink = toPixel(drawingState.foreground);
    std::int64_t penX = x;
    for (char32_t character : scratch.characters) {
        const Glyph* glyph = cache.glyph(font, character);
        if (!glyph)
            continue;
        std::int64_t left = penX + glyph->left;
        std::int64_t top = std::int64_t(y) + glyph->top;
        penX += glyph->advance;
        if (left >= canvasWidth || left + glyph->width <= 0)
            continue;
        for (int row = 0; row < glyph->height; ++row) {
            std::int64_t canvasY = top + row;
            if (canvasY < 0 || canvasY >= canvasHeight)
                continue;
            const std::uint8_t* bits = glyph->bits.data() + std::size_t(row) * std::size_t(glyph->pitch);
            Pixel* target = buffer.data() + canvasY * canvasWidth;
            int firstColumn = int(std::max<std::int64_t>(0, -left));
            int endColumn = int(std::min<std::int64_t>(glyph->width, canvasWidth - left));
            for (int column = firstColumn; column < endColumn; ++column)
                if (bits[column >> 3] & (0x80 >> (column & 7)))
                    target[left + column] = ink;
        }
    }
}

SizedFont& RasterCanvas::selectedFont()
{
    const bool system = drawingState.fontSize == 0;
    return glyphCache()->font(system ? systemFontFace : std::string_view(drawingState.fontFace),
                              system ? systemFontSize : drawingState.fontSize, drawingState.fontWidth);
}

TextMetrics RasterCanvas::textMetrics()
{
    const SizedFont& font = selectedFont();
    if (!font.available)
        return {};
    return {font.cellHeight, font.averageWidth};
}

Point RasterCanvas::textExtent(std::string_view text)
{
    GlyphCache& cache = *glyphCache();
    SizedFont& font = selectedFont();
    if (!font.available)
        return {0, 0};
    decodeText(text, scratch.characters);
    std::int64_t advance = 0;
    for (char32_t character : scratch.characters)
        if (const Glyph* glyph = cache.glyph(font, character))
            advance += glyph->advance;
    return {int(std::min<std::int64_t>(advance, 1 << 30)), font.cellHeight};
}

} // namespace kuvix::gdi
