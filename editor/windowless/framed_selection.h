#pragma once
// Which points and line entries the frame holds, and the marks the framed operations set.
// A point is framed when its pixel position lies in the frame, edges included; an entry
// is framed when none of its points lies outside, so an entry without points is framed.
// Every framed operation ends with clearMarks.
#include "core/model/scene.h"
#include "editor/windowless/frame.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kuvix::editor {

inline constexpr std::uint8_t markedPoint = 99;

// A point's position on the sheet in pixels, from its model x and y (the sheet view's
// mapping, not rounded).
using PixelOf = std::function<SheetXY(double x, double y)>;

// Points 1 .. pointCount that lie in the frame; element 0 is unused.
class FramedPoints {
public:
    FramedPoints(const Scene& scene, const Frame& frame, const PixelOf& pixelOf);
    bool operator[](std::int32_t point) const { return framed_[std::size_t(point)]; }
    // Whether every point of entry k is framed (numbers outside the points are not).
    bool holdsLine(const Scene& scene, std::int32_t k) const;

private:
    std::vector<bool> framed_;
};

// Gives every framed point the mark.
void markFramedPoints(Scene& scene, const FramedPoints& framed);
// Gives every point of every framed entry the mark; framed points of no framed entry stay
// unmarked.
void markFramedLines(Scene& scene, const FramedPoints& framed);
void clearMarks(Scene& scene);

// The box of the marked points' pixel positions, widened by 3 pixels on every side and
// limited to the sheet (0 .. width across, 0 .. height down): what the depth pick moves.
// With no point marked it is the whole sheet.
Frame markedBox(const Scene& scene, const PixelOf& pixelOf, int width, int height);

// Whether every point of entry k carries the mark (an entry without points does): the
// entries the sweeps and copies take along.
bool isMarkedLine(const Scene& scene, std::int32_t k);

} // namespace kuvix::editor
