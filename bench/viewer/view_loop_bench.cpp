// One turn of the view window's loop without its message poll: the whole frame drawn into
// the off-screen buffer and copied to the window's surface, which bounds the frame rate.
#include "core/model/scene.h"
#include "core/render/view_state.h"
#include "win/application.h"
#include "win/window.h"
#include "core/render/draw_scene.h"
#include "viewer/navigation.h"
#include "viewer/program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>

// Every allocation of the program is counted, so that the benchmark shows whether a turn
// of the loop allocates: it should not, once the largest frame has been drawn.
namespace {
// Times drawing a scene into an off-screen buffer and copying that to a window, while the replaced
// operator new counts allocations here. Each benchmark constructs a Turn, which opens the window
// and sizes the buffer, then fills its scene and view, then calls prepare() and run(). That order
// matters, because prepare() works from the finished scene and run() draws with what prepare()
// set.
std::atomic<long> allocations{0};
}

// Replaces the global operator for the whole process. The standard array and nothrow forms end up
// here too and are counted; direct malloc calls and over-aligned allocations are not.
void* operator new(std::size_t size)
{
    // Relaxed is enough: the number orders no other memory access.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since the memory comes from malloc.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace kuvix;
using namespace kuvix::viewer;

// Created on the first call and shared by all benchmarks, as Qt allows one application object per
// process. The arguments are static so that they last as long as it does.
win::Application& application()
{
    static int argc = 1;
    static char name[] = "bench_view_loop";
    static char* argv[] = {name, nullptr};
    // Has to come before the application is constructed, which picks the platform. The 0 keeps a
    // value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static win::Application app(argc, argv);
    return app;
}

// A closed surface of rows x columns four-cornered planes on a sphere of radius 60, with
// a colour per row: what a large shaded object costs.
void buildSphereOfPlanes(Scene& scene, int rows, int columns)
{
    using std::numbers::pi;
    // One ring of points more than rows of planes: 20 rows and 40 columns give 840 points and 800
    // planes.
    scene.pointCount = (rows + 1) * columns;
    scene.lineCount = rows * columns;
    // Four corners and the first one again, which closes the outline.
    scene.maxLinePoints = 5;
    allocate(scene);
    for (int r = 0; r <= rows; ++r) {
        // Runs from -pi/2 to pi/2. At both ends the points of a ring fall together in a pole, so
        // the planes of the first and last row are practically triangles.
        const double latitude = pi * r / rows - pi / 2;
        for (int c = 0; c < columns; ++c) {
            const double longitude = 2 * pi * c / columns;
            // Points are numbered from 1, as are the lines and the positions within a line below.
            Point3& point = scene.points[std::size_t(r * columns + c + 1)];
            point.x = 60 * std::cos(latitude) * std::cos(longitude);
            point.y = 60 * std::cos(latitude) * std::sin(longitude);
            point.z = 60 * std::sin(latitude);
        }
    }
    std::int32_t line = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            ++line;
            LineEntry& entry = scene.lines[std::size_t(line)];
            entry.isPlane = true;
            entry.count = 5;
            // r stays below rows, so red runs from 40 to under 240 and blue from 240 to above 40,
            // and neither overflows its byte.
            entry.red = std::uint8_t(40 + 200 * r / rows);
            entry.green = 120;
            entry.blue = std::uint8_t(240 - 200 * r / rows);
            // The last column joins the first again. With 40 columns, the plane at r = 0, c = 39
            // has the corners 40, 1, 41, 80, 40.
            const int next = (c + 1) % columns;
            const std::int32_t corners[] = {r * columns + c + 1, r * columns + next + 1, (r + 1) * columns + next + 1,
                                            (r + 1) * columns + c + 1, r * columns + c + 1};
            for (int j = 0; j < 5; ++j)
                scene.pointOf(line, j + 1) = corners[j];
        }
    }
    scene.planeCount = scene.lineCount;
    scene.objectCount = 1;
}

// Owns the window through a plain pointer, so a Turn must not be copied: each copy's destructor
// would destroy the same window.
struct Turn {
    Program program;
    win::Window* window = nullptr;

    Turn(int width, int height, std::uint32_t options)
    {
        program.settings.optionFlags = options;
        win::WindowSpec spec;
        spec.caption = "bench";
        spec.rect = {0, 0, width, height};
        window = win::createWindow(application(), spec);
        // The buffer takes the size the window really got, not the one asked for.
        const win::Size client = win::clientSize(window);
        program.navigation.window = window;
        program.navigation.buffer = gdi::RasterCanvas(client.width, client.height);
    }
    ~Turn() { win::destroyWindow(window); }

    // Call it again after a change to the settings or the scene, as the render settings are
    // derived from both.
    void prepare()
    {
        enterViewState(program.settings, program.scene, program.view);
        program.navigation.render = renderSettingsFor(program.settings, program.scene);
    }

    void run(benchmark::State& state)
    {
        const win::Size client = win::clientSize(window);
        int x = 0;
        // One turn before measuring, so that the scratch storage has its size.
        drawScene(program.navigation.buffer, program.scene, program.view, program.navigation.render,
                  program.navigation.scratch);
        // Read after the warm-up turn, so that growing the scratch storage does not count.
        const long allocationsBefore = allocations.load();
        // At a width of 1280, x goes 7, 14, up to 1274, then 1; 7 and 1280 share no factor, so
        // 1280 turns visit every column.
        for (auto _ : state) {
            // The mouse moves a little every turn, as it does while the user looks around.
            x = (x + 7) % client.width;
            setMouseAngles(program.view, x, client.height / 3, client.width, client.height, NavigationWindow::View);
            drawScene(program.navigation.buffer, program.scene, program.view, program.navigation.render,
                      program.navigation.scratch);
            win::bitBlt(window, 0, 0, program.navigation.buffer);
        }
        // The library divides by CPU time here, since no benchmark in this file asks for real
        // time.
        state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["allocations/frame"] =
            double(allocations.load() - allocationsBefore) / double(std::max<std::int64_t>(1, state.iterations()));
    }
};

void startObject(benchmark::State& state, std::uint32_t options)
{
    Turn turn(1280, 1024, options);
    buildStartObject(turn.program.scene, turn.program.view, 1280, 1000);
    turn.prepare();
    turn.run(state);
}

// The argument is the number of rows. Twice as many columns make each plane span equal angles both
// ways: 20 gives 800 planes of 9 degrees, 60 gives 7200 of 3 degrees.
void sphere(benchmark::State& state, std::uint32_t options)
{
    Turn turn(1280, 1024, options);
    buildSphereOfPlanes(turn.program.scene, int(state.range(0)), int(state.range(0)) * 2);
    fitView(turn.program.view, turn.program.scene, 1280, 1000);
    turn.prepare();
    turn.run(state);
}

constexpr std::uint32_t mono = option::defaults;
constexpr std::uint32_t stereo = option::defaults | option::stereo;

void BM_StartObjectMono(benchmark::State& state) { startObject(state, mono); }
void BM_StartObjectStereo(benchmark::State& state) { startObject(state, stereo); }
void BM_SphereOfPlanesMono(benchmark::State& state) { sphere(state, mono); }
void BM_SphereOfPlanesStereo(benchmark::State& state) { sphere(state, stereo); }
// The same sphere with one flag cleared, so the difference from BM_SphereOfPlanesMono at 60 is
// what that flag costs.
void BM_SphereAsLinesMono(benchmark::State& state) { sphere(state, mono & ~option::planes); }

BENCHMARK(BM_StartObjectMono)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartObjectStereo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereOfPlanesMono)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereOfPlanesStereo)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SphereAsLinesMono)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
