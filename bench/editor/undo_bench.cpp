// The editor's one level of undo on the grid of 500 000 points: the snapshot every action
// takes when it begins, and the restore of it after a framed erase of 50 000 points.
#include "bench/editor/grid_scene.h"
#include "editor/windowless/framed_line_edits.h"
#include "editor/undo_snapshot.h"

#include <benchmark/benchmark.h>

namespace kuvix::editor {
namespace {

void TakeSnapshot(benchmark::State& state)
{
    const Scene scene = gridScene();
    UndoSnapshot snapshot;
    for (auto _ : state) {
        takeSnapshot(scene, snapshot);
        benchmark::DoNotOptimize(snapshot.pointCount);
    }
}
BENCHMARK(TakeSnapshot)->Unit(benchmark::kMillisecond);

void RestoreAfterFramedErase(benchmark::State& state)
{
    const Scene grid = gridScene();
    UndoSnapshot snapshot;
    takeSnapshot(grid, snapshot);
    Scene erased = grid;
    eraseFramedPoints(erased, FramedPoints(erased, Frame{-0.5, -0.5, 99.5, rows},
                                           [](double x, double y) { return SheetXY{x, y}; }));
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene = erased;
        state.ResumeTiming();
        restoreSnapshot(scene, snapshot);
        benchmark::DoNotOptimize(scene.pointCount);
        state.PauseTiming();
        { Scene gone = std::move(scene); }
        state.ResumeTiming();
    }
}
BENCHMARK(RestoreAfterFramedErase)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kuvix::editor
