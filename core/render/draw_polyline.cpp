#include "core/render/draw_polyline.h"

#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kuvix {

namespace {

// A table entry read as one eight-byte word: x in bits 0-15, y in 16-31, the flags in
// 32-39 and two bytes of the next entry above, which nothing here looks at. The pass's
// table has room for one entry past its last point, so the read stays inside it.
std::uint64_t entryWord(const ScreenPoint* screen, std::int32_t number)
{
    static_assert(sizeof(ScreenPoint) == 6 && offsetof(ScreenPoint, y) == 2 && offsetof(ScreenPoint, flags) == 4,
                  "table entries are read as x, y, flags in eight bytes");
    std::uint64_t word;
    std::memcpy(&word, screen + number, sizeof word);
    return word;
}

std::uint8_t flagsOf(std::uint64_t word) { return std::uint8_t(word >> 32); }
std::uint32_t placeOf(std::uint64_t word) { return std::uint32_t(word); }

// The segment from one entry's place to another's, its coordinates widened from 16 bits.
gdi::LineSegment segmentBetween(std::uint64_t from, std::uint64_t to)
{
#if defined(__SSE2__)
    const __m128i places = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(placeOf(from))), _mm_cvtsi32_si128(int(placeOf(to))));
    const __m128i widened = _mm_srai_epi32(_mm_unpacklo_epi16(places, places), 16);
    gdi::LineSegment segment;
    static_assert(sizeof segment == sizeof widened);
    std::memcpy(static_cast<void*>(&segment), &widened, sizeof segment);
    return segment;
#else
    return gdi::LineSegment{{std::int16_t(from), std::int16_t(from >> 16)}, {std::int16_t(to), std::int16_t(to >> 16)}};
#endif
}

} // namespace

void drawPolyline(gdi::Canvas& canvas, const Scene& scene, std::int32_t line, const PassContext& context)
{
    constexpr std::uint8_t drawable = ScreenPoint::insideWindow | ScreenPoint::inFront;
    const ScreenPoint* screen = context.screen;
    const std::int32_t count = scene.lines[std::size_t(line)].count;
    if (count < 1)
        return; // no segment, and no point list to read
    const std::int32_t* numbers = scene.pointList(line);
    // The segments go to the canvas in batches, so a raster canvas draws them without a
    // call per step.
    gdi::LineSegment ownSegments[16];
    gdi::LineSegment* segments = context.segments ? context.segments : ownSegments;
    const std::size_t batch = context.segments ? context.segmentCapacity : std::size(ownSegments);
    std::size_t n = 0;
    std::uint64_t previous = entryWord(screen, numbers[1]);
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::uint64_t current = entryWord(screen, numbers[j]);
        // A step of no length paints nothing (the end pixel of a segment stays unpainted).
        // Every step is written and only the drawn ones counted: no branch to mispredict.
        const bool drawn = (flagsOf(previous) & ScreenPoint::insideWindow) && flagsOf(current) == drawable &&
                           placeOf(current) != placeOf(previous);
        segments[n] = segmentBetween(previous, current);
        n += drawn;
        if (n == batch) {
            canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
            n = 0;
        }
        previous = current;
    }
    if (n != 0)
        canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
}

} // namespace kuvix
