/*
 * Checks that the table sizes worked out before an operation are large enough for what the
 * operation then stores. The marked object is counted in the scene, the sizes are computed from
 * that count, a copy of the scene gets tables of just those sizes, and the real sweep runs on the
 * copy. Sizes that are too small thus show up as a failure of the sweep. Huge step counts are only
 * computed and compared with the limits, never run.
 */
#include "editor/windowless/sweep_sizes.h"
#include "core/messages/read_failure.h"
#include "core/text/transforms.h"
#include "core/model/view_params.h"
#include "editor/windowless/extract_marked.h"
#include "tests/editor/selection_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kuvix::editor {
namespace {

// A framed square ring (points 1 to 4) and a line from its corner 4 to point 5, which is
// not framed.
Scene squareScene()
{
    // The unframed line comes first and shares corner 4 with the ring, so a count that takes the
    // first line, or every line touching a marked point, gives a wrong result.
    Scene scene = testing::sceneOf({{0, 0, 0, "a"}, {1, 0, 0, "b"}, {1, 1, 0, "c"}, {0, 1, 0, "d"}, {5, 5, 0, "e"}},
                                   {{4, 5}, {1, 2, 3, 4, 1}});
    testing::mark(scene, {1, 2, 3, 4});
    return scene;
}

TEST(SweepSizes, TheMarkedObjectIsCountedWhereItLies)
{
    const Scene scene = squareScene();
    const MarkedObject object = countMarked(scene);
    EXPECT_EQ(object.points, 4);
    // Line {4, 5} does not count because point 5 is not marked. The ring repeats its first point,
    // so it holds 5 point numbers for 4 points and has 5 - 1 = 4 segments.
    EXPECT_EQ(object.lines, 1);
    EXPECT_EQ(object.pointNumbers, 5);
    EXPECT_EQ(object.segments, 4);
}

// The scene re-made with tables of exactly the sizes given, its contents kept, as the
// editor grows them; the store may hold no more point numbers than the sizes say.
Scene grownTo(const Scene& source, const TableSizes& sizes)
{
    Scene scene;
    // The counts are raised to the full sizes only for allocate, which sizes the tables from them.
    // Afterwards they go back to the source's counts, which leaves the difference as free room for
    // the sweep.
    scene.pointCount = std::int32_t(sizes.points);
    scene.lineCount = std::int32_t(sizes.lines);
    scene.maxLinePoints = std::int32_t(sizes.pointsPerLine);
    allocate(scene);
    scene.pointCount = source.pointCount;
    scene.lineCount = source.lineCount;
    for (std::int32_t i = 1; i <= source.pointCount; ++i) {
        scene.points[std::size_t(i)] = source.points[std::size_t(i)];
        scene.pointLabels.set(std::size_t(i), source.pointLabel(i));
    }
    for (std::int32_t k = 1; k <= source.lineCount; ++k)
        setLinePoints(scene, k, testing::pointsOf(source, k));
    // Set last, when the source's entries are already stored, so from here on it bounds what the
    // sweep adds.
    scene.pointNumberLimit = sizes.pointNumbers;
    return scene;
}

// Every operation, run on tables grown to its sizes with no capacity to spare, stores
// nothing outside them.
TEST(SweepSizes, EverySweepFitsTheTablesGrownForIt)
{
    using Sweep = std::function<void(CurrentObject)>;
    // Pairs a size computation with the operation it is meant for. Both must be given the same
    // angle, steps and template kind, or the test compares things that do not belong together.
    struct Case {
        const char* what;
        std::function<TableSizes(const Scene&, const MarkedObject&)> sizes;
        Sweep sweep;
    };
    const Case cases[] = {
        {"DRAG", [](const Scene& s, const MarkedObject& o) { return dragSizes(s, o, TemplateKind::Polyline); },
         [](CurrentObject object) { dragSweep(object, 0, 0, 10); }},
        {"DRAG/P", [](const Scene& s, const MarkedObject& o) { return dragSizes(s, o, TemplateKind::Plane); },
         [](CurrentObject object) { dragPlaneSweep(object, 0, 0, 10, {}); }},
    };
    struct Turn {
        double angle;
        std::int64_t steps;
    };
    // Full turns stand beside partial ones, and very few steps beside many, since the sizes depend
    // on the step count and a full turn can close on itself.
    const Turn turns[] = {{90, 1}, {90, 2}, {90, 3}, {21, 19}, {360, 1}, {360, 2}, {360, 3}, {360, 72}};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const Turn turn : turns) {
        // The lambdas hold their own copy of turn. They run after this loop has ended, when a
        // reference to the loop variable would no longer be valid.
        all.push_back({"ROTATE",
                       [turn](const Scene& s, const MarkedObject& o) {
                           return rotateSizes(s, o, turn.angle, turn.steps, TemplateKind::Polyline);
                       },
                       [turn](CurrentObject object) {
                           rotationSweep(object, Axis::Z, SweepSteps{turn.angle, turn.steps});
                       }});
        all.push_back({"ROTATE with planes",
                       [turn](const Scene& s, const MarkedObject& o) {
                           return rotateSizes(s, o, turn.angle, turn.steps, TemplateKind::Plane);
                       },
                       [turn](CurrentObject object) {
                           planeSweep(object, Axis::Z, SweepSteps{turn.angle, turn.steps}, {255, 0, 0});
                       }});
        all.push_back({"copy and turn",
                       [turn](const Scene& s, const MarkedObject& o) { return copyAndTurnSizes(s, o, turn.steps); },
                       [turn](CurrentObject object) { copyAndTurn(object, turn.angle, turn.steps); }});
    }
    // Two drags and three operations for each of the eight turns make 26 runs, each on a fresh
    // scene, so no sweep sees what another one stored.
    for (const Case& c : all) {
        Scene scene = squareScene();
        // No capacity to spare: the sizes are only what the operation adds.
        scene.pointCapacity = 0;
        scene.lineCapacity = 0;
        // The sizes come from the scene as it is before extraction; the extraction itself is done
        // on the grown copy and has to fit there too.
        const TableSizes sizes = c.sizes(scene, countMarked(scene));
        Scene grown = grownTo(scene, sizes);
        ViewParams view;
        ObjectCounters counters = extractMarked(grown);
        const CurrentObject object{grown, view, counters, "Noname", NewPointLabels::Dotted};
        // Catching the failure here names the operation and its sizes and lets the remaining cases
        // run.
        try {
            c.sweep(object);
        } catch (const ReadFailure& failure) {
            ADD_FAILURE() << c.what << " (" << sizes.points << " points, " << sizes.lines << " lines): "
                          << failure.english();
        }
    }
}

TEST(SweepSizes, ARotationInManyStepsNeedsLongEntriesAndABillionIsRefused)
{
    const Scene scene = squareScene();
    const MarkedObject object = countMarked(scene);
    // A full turn in 72 steps needs 72 + 1 numbers in one entry. With 3 steps that sum would be
    // only 4, yet 38 is expected, so the step count alone does not set the length.
    EXPECT_EQ(rotateSizes(scene, object, 360, 72, TemplateKind::Polyline).pointsPerLine, 73);
    EXPECT_EQ(rotateSizes(scene, object, 360, 3, TemplateKind::Polyline).pointsPerLine, 38);
    const ReadLimits limits;
    // Four points times a billion steps is 4,000,000,000, more than a signed 32-bit integer holds.
    // A size cut to 32 bits could slip past the limit, so it has to be checked before any
    // narrowing. The 1000 steps at the end must still be allowed.
    EXPECT_EQ(passedLimit(rotateSizes(scene, object, 90, 1'000'000'000, TemplateKind::Polyline), limits),
              TableLimit::Points);
    EXPECT_EQ(passedLimit(rotateSizes(scene, object, 90, 1'000'000'000, TemplateKind::Plane), limits),
              TableLimit::Points);
    EXPECT_EQ(passedLimit(copyAndTurnSizes(scene, object, 1'000'000'000), limits), TableLimit::Points);
    EXPECT_EQ(passedLimit(rotateSizes(scene, object, 90, 1000, TemplateKind::Polyline), limits), TableLimit::None);
}

} // namespace
} // namespace kuvix::editor
