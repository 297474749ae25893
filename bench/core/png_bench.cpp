// Writing a full-HD frame of the view window as PNG: a rippled surface of 3600 shaded
// planes over lines, drawn as the view window draws it; and a frame of noise, the worst a
// picture can be for the encoder.
#include "core/render/draw_scene.h"
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"
#include "core/model/whole_view.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/raster_canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace kuvix {
namespace {

// Builds the scene as 3DL text and loads it from memory, so no scene file is needed. Options and
// angles are set after the load, which is handed the same view and settings, and before
// enterViewState and fitViewWhole, which work from them.
gdi::RasterCanvas viewFrame()
{
    constexpr int side = 61;
    std::string text = "BEGINOBJECT,Surface\r\nBEGINPLOT\r\n";
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            text += "," + std::to_string(x * 2) + "," + std::to_string(y * 2) + "," +
                    std::to_string(int(std::sin(x * 0.2) * std::cos(y * 0.15) * 12)) + "\r\n";
    text += "ENDPLOT\r\nBEGINPLANE\r\n";
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            // Points are numbered from 1, row by row, in the order written above. The corners go
            // round the square: for x = 0, y = 0 they are 1, 2, 63 and 62.
            const int a = y * side + x + 1;
            // With x and y at most 59, the first number runs from 80 to 198 and the second from
            // 200 down to 82, so both stay within a byte.
            text += "," + std::to_string(80 + x * 2) + "," + std::to_string(200 - y * 2) + ",120,4," + std::to_string(a) +
                    "," + std::to_string(a + 1) + "," + std::to_string(a + side + 1) + "," + std::to_string(a + side) + "\r\n";
        }
    text += "ENDPLANE\r\nENDOBJECT\r\n";
    Scene scene;
    ViewParams view;
    Settings settings;
    UnattendedHost host;
    load3dlText(text, "surface.3dl", scene, view, settings, host);
    settings.optionFlags = option::planes | option::shading | option::blackBackground;
    view.alphaDeg = 50;
    view.betaDeg = 180;
    view.gammaDeg = 20;
    enterViewState(settings, scene, view);
    // The size must match the canvas below, or the fitted view would not fill the picture.
    fitViewWhole(view, scene, 1920, 1080);
    gdi::RasterCanvas canvas(1920, 1080);
    drawScene(canvas, scene, view, renderSettingsFor(settings, scene));
    return canvas;
}

// Encoding and writing together, over the same file each time. Real time is used because waiting
// for the disk does not show in CPU time.
void pngFileOfAViewFrame(benchmark::State& state)
{
    const gdi::RasterCanvas frame = viewFrame();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kuvix-bench-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state)
        gdi::writePngFile(file, frame);
    // Read before the file is removed; the size shows how well the frame was compressed.
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(pngFileOfAViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame encoded in memory only, so the difference from pngFileOfAViewFrame is what the
// file costs.
void pngOfAViewFrame(benchmark::State& state)
{
    const gdi::RasterCanvas frame = viewFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(gdi::encodePng(frame));
}
BENCHMARK(pngOfAViewFrame)->Unit(benchmark::kMillisecond);

void pngOfNoise(benchmark::State& state)
{
    gdi::RasterCanvas frame(1920, 1080);
    std::mt19937 random(3);
    // The top byte is the same in every pixel and only the lower 24 bits are random, which leaves
    // almost nothing to compress in them. The fixed seed repeats the same picture in every run.
    for (int i = 0; i < 1920 * 1080; ++i)
        frame.pixels()[i] = 0xFF000000u | (random() & 0xFFFFFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(gdi::encodePng(frame));
}
BENCHMARK(pngOfNoise)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kuvix
