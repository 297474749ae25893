#pragma once
// The editor's changes of the scene's points and lines, without any window: the tools
// find the points and positions on the sheet and call these. Each checks the capacities
// it needs before it changes anything it cannot finish.
#include "core/scene.h"

#include <cstdint>
#include <vector>

namespace kuvix::editor {

// How an edit went: done, or refused for lack of room (the tool then shows the matching
// capacity message).
enum class EditResult { Done, TooManyPoints, TooManyLines, TooManyPointsOrLines };

struct ModelPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A clicked point appended to the current line (entry lineCount): the first click makes
// line 1, a full line starts the next one.
EditResult appendClickedPoint(Scene& scene, ModelPoint point);

// Adds a point behind the last one; the caller has checked the capacity.
std::int32_t addPoint(Scene& scene, ModelPoint point);

// A closed ring of 4 points (corners in the order top-left, top-right, bottom-right,
// bottom-left) as a new polyline of colour 0, 0, 0, which becomes the current line.
EditResult addRectangle(Scene& scene, const ModelPoint (&corners)[4]);
// A box from the front face's corners: a back face lifted in z by the larger of the face's
// height and width, and six rings; the last ring is the current line.
EditResult addBox(Scene& scene, const ModelPoint (&corners)[4]);

// Point i (1..pointCount) gets a new point before it: later points move up one number,
// every occurrence of i in a line becomes i (the new point) followed by i + 1 (the old one).
// Refused when a line has no room for all its occurrences of i.
EditResult insertPointBefore(Scene& scene, std::int32_t i, ModelPoint point);

// A new, empty current line.
EditResult beginNextLine(Scene& scene);
// The current line gets its first point appended (an empty one is only begun anew), then a
// new current line begins.
EditResult closeAndBeginNext(Scene& scene);

// Create or merge lines between two points: closes the line whose ends they are, joins two
// lines that end in them, or makes the new polyline start-end.
EditResult tiePoints(Scene& scene, std::int32_t start, std::int32_t end);

// Cuts every segment a-b or b-a: a two-point line goes, a cut at either end shortens the
// line, a cut in the middle splits it into a new last entry. Lines that were cut lose their
// plane flag.
EditResult untiePoints(Scene& scene, std::int32_t a, std::int32_t b);

// The lines that contain both points, at any positions.
std::vector<std::int32_t> linesWith(const Scene& scene, std::int32_t a, std::int32_t b);

// Moves every point of every line through `point` once by (dx, dy).
void moveLinesThrough(Scene& scene, std::int32_t point, double dx, double dy);

enum class LinePoints { Keep, DeleteUnshared };
// Deletes one point as the scene's deletePoint does, and then takes out of each line that
// lost it the repeated point or the step there and back this can leave (a-p-a, the ring
// 1-2-3-1 without 3), as the reader's line analysis would at the next reading, which would
// otherwise call the line senseless.
void deletePointTidily(Scene& scene, std::int32_t p);

// Removes line k; with DeleteUnshared also those of its points that no other line uses.
void removeLine(Scene& scene, std::int32_t k, LinePoints points);

// A plane whose last point differs from its first gets its first point appended (at a full
// line the last position takes it instead).
void closePlane(Scene& scene, std::int32_t k);

// Marks line k as a plane; a scene without planes then counts one, so that the planes are
// shown.
void makePlane(Scene& scene, std::int32_t k);

// The whole scene about the origin.
void centreZeroPoint(Scene& scene);
void shiftZeroPoint(Scene& scene, double dx, double dy);

} // namespace kuvix::editor
