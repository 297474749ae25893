#pragma once
#include "platform/gdi/canvas.h"
#include "platform/gdi/span.h"

#include <cstdint>
#include <vector>

namespace kuvix::gdi {

// The pixels a one-pixel line from `from` towards `to` paints, as LineTo does: the start
// pixel is painted, the end pixel is not, so consecutive segments of a polyline meet
// without painting their shared point twice (which matters under XOR).
//
// Step i (0 <= i < n, n the larger of |dx| and |dy|) moves i pixels along the major axis
// and round(i * minor / major) along the minor one, an exact half rounding towards the
// start. The run below describes the part of that path inside a clip rectangle; it is
// found by arithmetic, not by stepping, so lines from far outside cost nothing extra.
struct LineRun {
    int x = 0;                  // first visible pixel
    int y = 0;
    int count = 0;              // visible pixels; 0 when nothing is visible
    int firstStep = 0;          // step number i of the first visible pixel (pen rhythms)
    bool xMajor = true;         // the major axis is x
    int majorStep = 1;          // +1 or -1 along the major axis
    int minorStep = 1;          // +1 or -1 along the minor axis
    std::int64_t remainder = 0; // error term of the first visible pixel, 0 <= remainder < modulus
    std::int64_t increment = 0; // 2 * |minor extent|
    std::int64_t modulus = 1;   // 2 * |major extent|
};

LineRun clipLine(Point from, Point to, ClipRect clip);

// Visits the pixels of a run in order; the reference form of the stepping that fast
// loops over a framebuffer reproduce.
template<class Plot>
void forEachLinePixel(const LineRun& run, Plot&& plot)
{
    int x = run.x;
    int y = run.y;
    std::int64_t remainder = run.remainder;
    for (int i = 0; i < run.count; ++i) {
        plot(x, y);
        remainder += run.increment;
        bool minorMove = remainder >= run.modulus;
        if (minorMove)
            remainder -= run.modulus;
        if (run.xMajor) {
            x += run.majorStep;
            if (minorMove)
                y += run.minorStep;
        } else {
            y += run.majorStep;
            if (minorMove)
                x += run.minorStep;
        }
    }
}

// The pixels of a line whose larger extent is at most shortLineReach, as steps from its
// start pixel: pixel i (0 <= i < count, count the larger of |dx| and |dy|) lies at
// start + steps[i], the same pixels forEachLinePixel visits for the line inside a clip.
// Dense wire scenes are made of such lines; a canvas turns the steps into fixed offsets
// so that drawing one needs no stepping.
inline constexpr int shortLineReach = 5;
struct ShortLine {
    int count = 0;
    Point steps[shortLineReach]{};
};
ShortLine shortLine(int dx, int dy); // |dx|, |dy| <= shortLineReach

// Storage a thick line reuses from call to call.
struct ThickLineScratch {
    std::vector<int> rowMinimum;
    std::vector<int> rowMaximum;
    std::vector<int> nibLeft;
    std::vector<int> nibRight;
};

// The spans, one per row at most and rows ascending, that a round nib of the given
// width covers when stamped on every pixel of the one-pixel line from `from` to `to`
// (end pixel excluded, as above), clipped. Each pixel is covered once, so the spans can
// be painted in any raster mode. `spans` is cleared first.
void scanThickLine(Point from, Point to, int width, ClipRect clip, ThickLineScratch& scratch,
                   std::vector<Span>& spans);

} // namespace kuvix::gdi
