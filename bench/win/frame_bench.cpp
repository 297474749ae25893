// The cost of one turn of a polling loop apart from the drawing: copying a finished frame
// to its window, showing it, and looking at the message queue.
#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/message_queue.h"
#include "win/window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace kuvix;

void frameTurn(benchmark::State& state)
{
    // Without a display the offscreen platform stands in, as in the tests.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    static int argc = 1;
    static char name[] = "bench_win_frame";
    static char* argv[] = {name, nullptr};
    win::Application app(argc, argv);
    win::WindowSpec spec;
    spec.caption = "frame";
    spec.rect = {0, 0, int(state.range(0)), int(state.range(1))};
    win::Window* window = win::createWindow(app, spec);
    const win::Size client = win::clientSize(window);
    gdi::RasterCanvas buffer(client.width, client.height);
    buffer.clear(gdi::ClearColour::Black);
    for (auto _ : state) {
        win::Message message;
        win::peekMessage(app, message);
        win::bitBlt(window, 0, 0, buffer);
    }
    state.SetItemsProcessed(state.iterations());
    win::destroyWindow(window);
}

BENCHMARK(frameTurn)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
