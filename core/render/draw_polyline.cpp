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

// An entry's place widened from 16-bit to 32-bit coordinates, as the low half of a segment.
#if defined(__SSE2__)
using WidePlace = __m128i;
WidePlace widePlace(std::uint64_t word)
{
    const __m128i place = _mm_cvtsi32_si128(int(placeOf(word)));
    return _mm_srai_epi32(_mm_unpacklo_epi16(place, place), 16);
}
gdi::LineSegment segmentBetween(WidePlace from, WidePlace to)
{
    const __m128i both = _mm_unpacklo_epi64(from, to);
    gdi::LineSegment segment;
    static_assert(sizeof segment == sizeof both);
    std::memcpy(static_cast<void*>(&segment), &both, sizeof segment);
    return segment;
}
#else
using WidePlace = gdi::Point;
WidePlace widePlace(std::uint64_t word) { return gdi::Point{std::int16_t(word), std::int16_t(word >> 16)}; }
gdi::LineSegment segmentBetween(WidePlace from, WidePlace to) { return gdi::LineSegment{from, to}; }
#endif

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
    WidePlace previousPlace = widePlace(previous);
    for (std::int32_t j = 1; j <= count; ++j) {
        const std::uint64_t current = entryWord(screen, numbers[j]);
        const WidePlace currentPlace = widePlace(current);
        // A step of no length paints nothing (the end pixel of a segment stays unpainted).
        // Every step is written and only the drawn ones counted: no branch to mispredict.
        const bool drawn = (flagsOf(previous) & ScreenPoint::insideWindow) && flagsOf(current) == drawable &&
                           placeOf(current) != placeOf(previous);
        segments[n] = segmentBetween(previousPlace, currentPlace);
        n += drawn;
        if (n == batch) {
            canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
            n = 0;
        }
        previous = current;
        previousPlace = currentPlace;
    }
    if (n != 0)
        canvas.lineSegments(std::span<const gdi::LineSegment>(segments, n));
}

} // namespace kuvix
