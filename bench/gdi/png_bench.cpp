// Writing a full-HD frame as PNG: a frame of filled, shaded areas, lines and a label, as
// the view window leaves in its buffer; and a frame of noise, the worst a picture can be.
#include "platform/gdi/png_file.h"
#include "platform/gdi/raster_canvas.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

using namespace kuvix::gdi;

// Draws or fills each picture once, ahead of the timed loop, from generators with fixed seeds, so
// that repeated runs of one build work on the same pixels. The view frame goes through
// writePngFile to a file in the temporary folder, so its time includes the file system. The noise
// goes only through encodePng and stays in memory, so the two times differ by more than the
// picture.
RasterCanvas viewFrame()
{
    RasterCanvas canvas(1920, 1080);
    canvas.clear(ClearColour::Black);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 1919), y(0, 1079), colour(0, 255);
    canvas.setPen(PenStyle::Null, 0);
    for (int i = 0; i < 3000; ++i) {
        canvas.setSolidBrush({std::uint8_t(colour(random)), std::uint8_t(colour(random)), std::uint8_t(colour(random))});
        const Point corners[] = {{x(random), y(random)}, {x(random), y(random)}, {x(random), y(random)}};
        canvas.polygon(corners);
    }
    canvas.setPen(PenStyle::Solid, 1);
    canvas.setForeground({255, 255, 0});
    for (int i = 0; i < 2000; ++i) {
        canvas.moveTo(x(random), y(random));
        canvas.lineTo(x(random), y(random));
    }
    canvas.setFont("Arial", 34);
    canvas.textOut(100, 100, "Kuvix!");
    return canvas;
}

void pngOfAViewFrame(benchmark::State& state)
{
    const RasterCanvas frame = viewFrame();
    // The process id keeps two runs at the same time from writing to one file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kuvix-bench-" + std::to_string(::getpid()) + ".png");
    for (auto _ : state)
        writePngFile(file, frame);
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(pngOfAViewFrame)->Unit(benchmark::kMillisecond);

void pngOfNoise(benchmark::State& state)
{
    RasterCanvas frame(1920, 1080);
    std::mt19937 random(3);
    // The top byte stays 0xFF, so three of a pixel's four bytes are random.
    for (int i = 0; i < 1920 * 1080; ++i)
        frame.pixels()[i] = 0xFF000000u | (random() & 0xFFFFFF);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePng(frame));
}
BENCHMARK(pngOfNoise)->Unit(benchmark::kMillisecond);

} // namespace
