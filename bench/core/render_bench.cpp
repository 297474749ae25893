// Frames per second of drawScene at 1280 x 1024 for four scenes, mono and stereo, and the
// dense wire scene at four sizes against a bare line loop over the same segments, and in
// stereo against mono.
#include "core/render/draw_points.h"
#include "core/render/draw_scene.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"
#include "platform/gdi/raster_canvas.h"

#include <benchmark/benchmark.h>

// The counting operator new below hands out malloc's memory; GCC takes the free in the
// matching delete for a mismatch wherever both are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

namespace kuvix {
namespace {

// Heap allocations of the whole program; a frame must make none.
std::uint64_t allocations = 0;

constexpr int width = 1280;
constexpr int height = 1024;
using std::numbers::pi;
// The dense scene's distance as a multiple of the fitted one: segments of two to three
// pixels, the landscape still inside the window.
constexpr double denseDistanceFactor = 0.52;

// DenseWire is seen from far enough for segments of two to three pixels, the density of a
// large wire scene in the view window; DenseWireOverhead from so far that they are of
// zero or one pixel, which measures what a frame costs apart from drawing.
enum class SceneKind {
    StartObject,
    WireSphere,
    ShadedSphere,
    ShadedSphereFromPole,
    DenseWire,
    DenseWireOverhead,
    Strip,
    StripFarRowsFirst,
};

// Fills the scene from a point list and a list of polylines or planes.
struct SceneBuilder {
    std::vector<Point3> points;
    std::vector<std::vector<std::int32_t>> lines;
    std::vector<bool> planes;

    std::int32_t point(double x, double y, double z)
    {
        Point3 p;
        p.x = x;
        p.y = y;
        p.z = z;
        points.push_back(p);
        return std::int32_t(points.size());
    }

    Scene build(std::int32_t maxLinePoints) const
    {
        Scene scene;
        scene.pointCount = std::int32_t(points.size());
        scene.lineCount = std::int32_t(lines.size());
        scene.maxLinePoints = maxLinePoints;
        allocate(scene);
        for (std::size_t i = 0; i < points.size(); ++i)
            scene.points[i + 1] = points[i];
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::int32_t line = std::int32_t(k) + 1;
            LineEntry& entry = scene.lines[k + 1];
            entry.count = std::int32_t(lines[k].size());
            entry.isPlane = planes[k];
            entry.red = 200;
            entry.green = 120;
            entry.blue = 40;
            scene.lineLabels.set(k + 1, "BENCH/part");
            scene.planeCount += entry.isPlane;
            for (std::size_t j = 0; j < lines[k].size(); ++j)
                scene.pointOf(line, std::int32_t(j) + 1) = lines[k][j];
        }
        scene.objectCount = 1;
        return scene;
    }
};

double sphereX(double lat, double lon) { return 100 * std::cos(lat) * std::cos(lon); }
double sphereY(double lat, double lon) { return 100 * std::cos(lat) * std::sin(lon); }
double sphereZ(double lat) { return 100 * std::sin(lat); }

// Meridians and parallels of a sphere: 100 x 150 + 100 x 150 = 30 000 segments.
Scene wireSphere()
{
    SceneBuilder builder;
    constexpr int meridians = 100, parallels = 100, steps = 150;
    for (int m = 0; m < meridians; ++m) {
        std::vector<std::int32_t> line;
        const double lon = 2 * pi * m / meridians;
        for (int s = 0; s <= steps; ++s) {
            const double lat = -pi / 2 + pi * s / steps;
            line.push_back(builder.point(sphereX(lat, lon), sphereY(lat, lon), sphereZ(lat)));
        }
        builder.lines.push_back(line);
        builder.planes.push_back(false);
    }
    for (int p = 1; p <= parallels; ++p) {
        std::vector<std::int32_t> line;
        const double lat = -pi / 2 + pi * p / (parallels + 1);
        for (int s = 0; s <= steps; ++s) {
            const double lon = 2 * pi * s / steps;
            line.push_back(builder.point(sphereX(lat, lon), sphereY(lat, lon), sphereZ(lat)));
        }
        builder.lines.push_back(line);
        builder.planes.push_back(false);
    }
    return builder.build(151);
}

// A sphere of 100 x 100 four-cornered planes, each closed by its first point.
Scene shadedSphere()
{
    SceneBuilder builder;
    constexpr int bands = 100, sectors = 100;
    std::vector<std::int32_t> grid;
    for (int b = 0; b <= bands; ++b)
        for (int s = 0; s < sectors; ++s) {
            const double lat = -pi / 2 + pi * b / bands, lon = 2 * pi * s / sectors;
            grid.push_back(builder.point(sphereX(lat, lon), sphereY(lat, lon), sphereZ(lat)));
        }
    auto at = [&](int b, int s) { return grid[std::size_t(b * sectors + (s % sectors))]; };
    for (int b = 0; b < bands; ++b)
        for (int s = 0; s < sectors; ++s) {
            builder.lines.push_back({at(b, s), at(b, s + 1), at(b + 1, s + 1), at(b + 1, s), at(b, s)});
            builder.planes.push_back(true);
        }
    return builder.build(38);
}

// A rolling landscape of n x n points joined along both directions, 2 n (n - 1) segments,
// always 500 units across: 501 points a side give about 500 000 segments of two to three
// pixels, more points shorter ones.
Scene denseWire(int n)
{
    SceneBuilder builder;
    const double spacing = 500.0 / (n - 1);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double x = i * spacing - 250.0, y = j * spacing - 250.0;
            builder.point(x, y, 8 * std::sin(x / 17) * std::cos(y / 23));
        }
    for (int i = 0; i < n; ++i) {
        std::vector<std::int32_t> row, column;
        for (int j = 0; j < n; ++j) {
            row.push_back(std::int32_t(i * n + j + 1));
            column.push_back(std::int32_t(j * n + i + 1));
        }
        builder.lines.push_back(row);
        builder.planes.push_back(false);
        builder.lines.push_back(column);
        builder.planes.push_back(false);
    }
    return builder.build(n);
}

// A floor strip of 50 000 rows of two square planes, running away from the viewer: both
// planes of a row have the same depth, so the depth sort meets ordered keys in pairs,
// ascending when the near rows come first in the file and descending otherwise.
Scene floorStrip(SceneKind kind)
{
    SceneBuilder builder;
    constexpr int rows = 50000;
    for (int r = 0; r <= rows; ++r)
        for (int x = -1; x <= 1; ++x)
            builder.point(x, r, 0);
    auto at = [](int r, int x) { return std::int32_t(3 * r + x + 2); };
    for (int k = 0; k < rows; ++k)
        for (int x = -1; x <= 0; ++x) {
            const int r = kind == SceneKind::StripFarRowsFirst ? rows - 1 - k : k;
            builder.lines.push_back({at(r, x), at(r, x + 1), at(r + 1, x + 1), at(r + 1, x), at(r, x)});
            builder.planes.push_back(true);
        }
    return builder.build(38);
}

// The scene with the view the view window would have: fitted to the buffer, the default
// settings, and a mouse position that tilts the object.
struct World {
    Scene scene;
    ViewParams view;
    Settings settings;
};

// Points a side of the dense landscape: 501 for about 500 000 segments.
World worldOf(SceneKind kind, bool stereo, int side = 501)
{
    World world;
    switch (kind) {
    case SceneKind::StartObject:
        buildStartObject(world.scene, world.view, width, height);
        break;
    case SceneKind::WireSphere:
        world.scene = wireSphere();
        break;
    case SceneKind::ShadedSphere:
    case SceneKind::ShadedSphereFromPole:
        world.scene = shadedSphere();
        break;
    case SceneKind::DenseWire:
    case SceneKind::DenseWireOverhead:
        world.scene = denseWire(side);
        break;
    case SceneKind::Strip:
    case SceneKind::StripFarRowsFirst:
        world.scene = floorStrip(kind);
        world.view.distance = 5; // the near end just below the window's centre
        break;
    }
    if (kind != SceneKind::StartObject && kind != SceneKind::Strip && kind != SceneKind::StripFarRowsFirst)
        fitView(world.view, world.scene, width, height);
    world.settings.optionFlags = option::defaults | (stereo ? option::stereo : 0);
    enterViewState(world.settings, world.scene, world.view);
    if (kind == SceneKind::StartObject || kind == SceneKind::DenseWire)
        anglesFromMouse(world.view, 640, 256, width, height); // face-on: the dense landscape fills the window
    else if (kind == SceneKind::Strip || kind == SceneKind::StripFarRowsFirst)
        anglesFromMouse(world.view, width, height, width, height); // straight along the strip
    else if (kind == SceneKind::ShadedSphereFromPole)
        anglesFromMouse(world.view, 640, 768, width, height); // bands of equal depth, in order
    else
        anglesFromMouse(world.view, 560, 300, width, height); // tilted and turned
    // The whole landscape inside the window in both cases.
    if (kind == SceneKind::DenseWire)
        world.view.distance *= denseDistanceFactor;
    else if (kind == SceneKind::DenseWireOverhead)
        world.view.distance *= 1.6;
    return world;
}

void drawFrames(benchmark::State& state, SceneKind kind, bool stereo)
{
    World world = worldOf(kind, stereo);
    const RenderSettings settings = renderSettingsFor(world.settings, world.scene);
    gdi::RasterCanvas canvas(width, height);
    RenderScratch scratch;
    for (auto _ : state) {
        drawScene(canvas, world.scene, world.view, settings, scratch);
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The point pass alone over the dense scene: projection of every point and its entry in
// the pass's table, the part of a frame that streams the whole point table through memory.
void BM_DensePointPass(benchmark::State& state)
{
    World world = worldOf(SceneKind::DenseWire, false);
    const RenderSettings settings = renderSettingsFor(world.settings, world.scene);
    beginFrame(world.view, width, height);
    setViewRotation(world.view, 0);
    std::vector<ScreenPoint> screen(std::size_t(world.scene.pointCount) + 1);
    std::vector<std::int32_t> marked;
    PassContext context;
    context.width = width;
    context.height = height;
    context.settings = &settings;
    context.screen = screen.data();
    context.penetrationDepth = world.view.penetrationDepth;
    for (auto _ : state) {
        projectPoints(world.scene, world.view, context, &marked, settings.has(option::labels));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.counters["points"] = double(world.scene.pointCount);
}

struct Segment {
    gdi::Point from, to;
};

// The segments drawScene draws for a dense scene in mono, in screen coordinates.
std::vector<Segment> denseSegments(SceneKind kind, int side)
{
    World world = worldOf(kind, false, side);
    beginFrame(world.view, width, height);
    setViewRotation(world.view, 0);
    std::vector<Segment> segments;
    for (std::int32_t line = 1; line <= world.scene.lineCount; ++line) {
        const std::int32_t count = world.scene.lines[std::size_t(line)].count;
        for (std::int32_t j = 2; j <= count; ++j) {
            const Projected a = projectPoint(world.view, world.scene.points[std::size_t(world.scene.pointOf(line, j - 1))]);
            const Projected b = projectPoint(world.view, world.scene.points[std::size_t(world.scene.pointOf(line, j))]);
            if (a.screenX < 0 || a.screenX >= width || a.screenY < 0 || a.screenY >= height || b.screenX < 0 ||
                b.screenX >= width || b.screenY < 0 || b.screenY >= height) {
                std::abort(); // the reference loop does not clip: the scene must fit
            }
            segments.push_back({{a.screenX, a.screenY}, {b.screenX, b.screenY}});
        }
    }
    return segments;
}

// The plain line loop: start pixel painted, end pixel not, no raster mode, no clipping.
// Inlined into referenceFrame, which starts on a 64-byte boundary: the reference's loops
// then sit at the same alignment in every build, whatever the code around them, so its
// time does not move with changes elsewhere in the program.
[[gnu::always_inline]] inline void bareLine(std::uint32_t* pixels, Segment s, std::uint32_t colour)
{
    int x = s.from.x, y = s.from.y;
    const int dx = std::abs(s.to.x - x), dy = -std::abs(s.to.y - y);
    const int sx = x < s.to.x ? 1 : -1, sy = y < s.to.y ? 1 : -1;
    int error = dx + dy;
    while (x != s.to.x || y != s.to.y) {
        pixels[std::size_t(y) * width + std::size_t(x)] = colour;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

[[gnu::noinline, gnu::aligned(64)]] void referenceFrame(std::vector<std::uint32_t>& pixels,
                                                       const std::vector<Segment>& segments)
{
    std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
    for (const Segment& segment : segments)
        bareLine(pixels.data(), segment, 0xFFFFFF00u);
}

void BM_ReferenceLoop(benchmark::State& state)
{
    const std::vector<Segment> segments = denseSegments(SceneKind::DenseWire, 501);
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);
    for (auto _ : state) {
        referenceFrame(pixels, segments);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["segments"] = double(segments.size());
}

// The middle of the times taken.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The times of one kind of step, kept without allocating while the steps run.
struct Times {
    std::vector<double> seconds;
    Times() { seconds.reserve(1 << 16); }
    void add(double value)
    {
        if (seconds.size() < seconds.capacity())
            seconds.push_back(value);
    }
};

// The dense scene of `side` points a side, its time per frame as a multiple of the
// reference loop's over the segments the frame draws (one pass mono, two in stereo). Each
// iteration draws one frame and then runs the reference once, so that both see the same
// machine state, and the ratio is that of their medians: a busy moment slows both or is
// left out of both, where a mean against a best time would count it against the frame.
void BM_DenseAgainstReference(benchmark::State& state, SceneKind kind, bool stereo, int side)
{
    const std::vector<Segment> segments = denseSegments(kind, side);
    double pixelSteps = 0;
    for (const Segment& s : segments)
        pixelSteps += std::max(std::abs(s.to.x - s.from.x), std::abs(s.to.y - s.from.y));
    std::vector<std::uint32_t> pixels(std::size_t(width) * height);

    World world = worldOf(kind, stereo, side);
    const RenderSettings settings = renderSettingsFor(world.settings, world.scene);
    gdi::RasterCanvas canvas(width, height);
    RenderScratch scratch;
    drawScene(canvas, world.scene, world.view, settings, scratch); // the scratch tables grow once
    std::uint64_t frameAllocations = 0;
    Times frames, references;
    for (auto _ : state) {
        const std::uint64_t allocationsBefore = allocations;
        auto start = Clock::now();
        drawScene(canvas, world.scene, world.view, settings, scratch);
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
        frames.add(secondsSince(start));
        frameAllocations += allocations - allocationsBefore;
        start = Clock::now();
        referenceFrame(pixels, segments);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
        references.add(secondsSince(start));
    }
    const double frame = median(frames.seconds), reference = median(references.seconds);
    state.counters["frame_ms"] = frame * 1000;
    state.counters["reference_ms"] = reference * 1000;
    state.counters["ratio"] = frame / (reference * (stereo ? 2 : 1));
    state.counters["segments"] = double(segments.size());
    state.counters["pixels_per_segment"] = pixelSteps / double(segments.size());
    state.counters["allocations_per_frame"] = double(frameAllocations) / double(state.iterations());
}

// A stereo frame of the dense scene as a multiple of a mono one, the two interleaved.
void BM_StereoAgainstMono(benchmark::State& state, int side)
{
    World mono = worldOf(SceneKind::DenseWire, false, side);
    World stereo = worldOf(SceneKind::DenseWire, true, side);
    const RenderSettings monoSettings = renderSettingsFor(mono.settings, mono.scene);
    const RenderSettings stereoSettings = renderSettingsFor(stereo.settings, stereo.scene);
    gdi::RasterCanvas canvas(width, height);
    RenderScratch scratch;
    drawScene(canvas, stereo.scene, stereo.view, stereoSettings, scratch);
    Times monoTimes, stereoTimes;
    for (auto _ : state) {
        auto start = Clock::now();
        drawScene(canvas, mono.scene, mono.view, monoSettings, scratch);
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
        monoTimes.add(secondsSince(start));
        start = Clock::now();
        drawScene(canvas, stereo.scene, stereo.view, stereoSettings, scratch);
        benchmark::DoNotOptimize(canvas.pixels());
        benchmark::ClobberMemory();
        stereoTimes.add(secondsSince(start));
    }
    const double monoFrame = median(monoTimes.seconds), stereoFrame = median(stereoTimes.seconds);
    state.counters["mono_ms"] = monoFrame * 1000;
    state.counters["stereo_ms"] = stereoFrame * 1000;
    state.counters["ratio"] = stereoFrame / monoFrame;
}

// The machine may be shared: run with --benchmark_repetitions and read the medians.
BENCHMARK_CAPTURE(drawFrames, start_object_mono, SceneKind::StartObject, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawFrames, start_object_stereo, SceneKind::StartObject, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drawFrames, wire_sphere_mono, SceneKind::WireSphere, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrames, wire_sphere_stereo, SceneKind::WireSphere, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrames, shaded_sphere_mono, SceneKind::ShadedSphere, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrames, shaded_sphere_stereo, SceneKind::ShadedSphere, true)->Unit(benchmark::kMillisecond);
// The exchange sort's hard case: ordered keys that repeat.
BENCHMARK_CAPTURE(drawFrames, shaded_sphere_from_pole_mono, SceneKind::ShadedSphereFromPole, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrames, floor_strip_mono, SceneKind::Strip, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drawFrames, floor_strip_far_rows_first_mono, SceneKind::StripFarRowsFirst, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensePointPass)->Unit(benchmark::kMillisecond);
// 71, 224, 501 and 1001 points a side: about 10 000, 100 000, 500 000 and 2 000 000 segments.
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_10k_mono, SceneKind::DenseWire, false, 71)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_100k_mono, SceneKind::DenseWire, false, 224)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_mono, SceneKind::DenseWire, false, 501)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_2m_mono, SceneKind::DenseWire, false, 1001)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_stereo, SceneKind::DenseWire, true, 501)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_overhead_mono, SceneKind::DenseWireOverhead, false, 501)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DenseAgainstReference, dense_wire_overhead_stereo, SceneKind::DenseWireOverhead, true, 501)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StereoAgainstMono, dense_wire, 501)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kuvix

void* operator new(std::size_t size)
{
    ++kuvix::allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
