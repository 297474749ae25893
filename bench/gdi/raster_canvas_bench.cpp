// How fast the framebuffer draws what a frame of the view window consists of: many
// short polyline segments, filled planes, point discs and labels. The bare Bresenham
// loop is the yardstick the line drawing is measured against.
#include "platform/gdi/raster_canvas.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using namespace kuvix::gdi;

constexpr int frameWidth = 1280;
constexpr int frameHeight = 1024;
constexpr int segmentCount = 500000;

struct Segment {
    Point from;
    Point to;
};

// Segments of up to 16 pixels in each direction, as a dense wire object gives.
const std::vector<Segment>& shortSegments()
{
    static const std::vector<Segment> segments = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<int> x(0, frameWidth - 1), y(0, frameHeight - 1), step(-16, 16);
        std::vector<Segment> result;
        result.reserve(segmentCount);
        for (int i = 0; i < segmentCount; ++i) {
            Point from{x(random), y(random)};
            Point to{std::clamp(from.x + step(random), 0, frameWidth - 1), std::clamp(from.y + step(random), 0, frameHeight - 1)};
            result.push_back({from, to});
        }
        return result;
    }();
    return segments;
}

// The textbook loop into a plain 32-bit buffer, no clipping, end pixel excluded.
void bareBresenham(std::uint32_t* pixels, int stride, Point from, Point to, std::uint32_t colour)
{
    int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    int sx = to.x < from.x ? -1 : 1, sy = to.y < from.y ? -stride : stride;
    std::uint32_t* p = pixels + from.y * stride + from.x;
    if (dx >= dy) {
        int decision = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            *p = colour;
            if (decision > 0) {
                p += sy;
                decision -= 2 * dx;
            }
            decision += 2 * dy;
            p += sx;
        }
    } else {
        int decision = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            *p = colour;
            if (decision > 0) {
                p += sx;
                decision -= 2 * dy;
            }
            decision += 2 * dx;
            p += sy;
        }
    }
}

// Into a canvas's own pixels, so both sides write the same kind of memory.
void BM_BareBresenham(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    const auto& segments = shortSegments();
    for (auto _ : state) {
        for (const Segment& s : segments)
            bareBresenham(canvas.pixels(), frameWidth, s.from, s.to, 0xFF000000u);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * segmentCount);
}
BENCHMARK(BM_BareBresenham)->Unit(benchmark::kMillisecond);

// One polyline segment as the renderer sends it: MoveTo, LineTo.
void BM_LineToShortSegments(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    canvas.setRasterMode(RasterMode(state.range(0)));
    canvas.setForeground({255, 255, 0});
    const auto& segments = shortSegments();
    for (auto _ : state) {
        for (const Segment& s : segments) {
            canvas.moveTo(s.from.x, s.from.y);
            canvas.lineTo(s.to.x, s.to.y);
        }
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * segmentCount);
}
BENCHMARK(BM_LineToShortSegments)
    ->Arg(int(RasterMode::Copy))
    ->Arg(int(RasterMode::Merge))
    ->Arg(int(RasterMode::Xor))
    ->Unit(benchmark::kMillisecond);

// Segments crossing the edges from far outside: the clipping arithmetic per segment.
void BM_LineToClippedSegments(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> far(-32767, 32767);
    std::vector<Segment> segments;
    for (int i = 0; i < 10000; ++i)
        segments.push_back({{far(random), far(random)}, {far(random), far(random)}});
    for (auto _ : state) {
        for (const Segment& s : segments) {
            canvas.moveTo(s.from.x, s.from.y);
            canvas.lineTo(s.to.x, s.to.y);
        }
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(segments.size()));
}
BENCHMARK(BM_LineToClippedSegments)->Unit(benchmark::kMillisecond);

// Planes: quadrilaterals of about 40 pixels with the shading pattern, null pen.
void BM_PolygonFill(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setRasterMode(RasterMode::Merge);
    canvas.setPatternBrush(Pattern{{0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}});
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(0, frameWidth - 40), y(0, frameHeight - 40), jitter(0, 40);
    std::vector<std::array<Point, 5>> planes;
    for (int i = 0; i < 10000; ++i) {
        Point corner{x(random), y(random)};
        Point a{corner.x + jitter(random) / 4, corner.y};
        planes.push_back({a, Point{corner.x + 40, corner.y + jitter(random) / 4}, Point{corner.x + 40 - jitter(random) / 4, corner.y + 40},
                          Point{corner.x, corner.y + 40 - jitter(random) / 4}, a});
    }
    for (auto _ : state) {
        for (const auto& plane : planes)
            canvas.polygon(plane);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(planes.size()));
}
BENCHMARK(BM_PolygonFill)->Unit(benchmark::kMillisecond);

// One plane covering the whole frame: the span filling itself.
void BM_PolygonFillFullFrame(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setSolidBrush({10, 20, 30});
    const Point plane[] = {{-500, -300}, {1800, -200}, {1700, 1400}, {-400, 1300}};
    for (auto _ : state) {
        canvas.polygon(plane);
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PolygonFillFullFrame)->Unit(benchmark::kMicrosecond);

// Point discs of radius 2 with pattern 1 and a pen outline.
void BM_PointDiscs(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    canvas.setRasterMode(RasterMode::Merge);
    canvas.setPatternBrush(Pattern{{0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}});
    const auto& segments = shortSegments();
    const int discs = 50000;
    for (auto _ : state) {
        for (int i = 0; i < discs; ++i) {
            Point p = segments[std::size_t(i)].from;
            canvas.ellipse(p.x - 2, p.y - 2, p.x + 3, p.y + 3);
        }
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * discs);
}
BENCHMARK(BM_PointDiscs)->Unit(benchmark::kMillisecond);

// Labels at varying sizes, as points at different depths carry them.
void BM_TextLabels(benchmark::State& state)
{
    RasterCanvas canvas(frameWidth, frameHeight);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    const auto& segments = shortSegments();
    const int labels = 1000;
    for (auto _ : state) {
        for (int i = 0; i < labels; ++i) {
            Point p = segments[std::size_t(i)].from;
            canvas.setFont("Arial", 2 + i % 33);
            canvas.textOut(p.x, p.y, "Dach 123.46");
            canvas.selectSystemFont();
        }
        benchmark::DoNotOptimize(canvas.pixels());
    }
    state.SetItemsProcessed(state.iterations() * labels);
}
BENCHMARK(BM_TextLabels)->Unit(benchmark::kMillisecond);

} // namespace
