// The editor on big scenes, without its windows: the framed Erase points and Delete lines
// on 500 000 points with 50 000 of them framed, and the editor's writer and the reader on a
// scene loaded from a 3DL file of nearly 15 MB of many objects (whose local point numbers
// the editor writes as global ones, so its text is longer than the file it came from):
// Save alone, and leaving the editor, which writes the transfer file and reads it back.
#include "core/model/line_store.h"
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"
#include "core/text/write_3dl.h"
#include "editor/windowless/editor_writer.h"
#include "editor/windowless/framed_line_edits.h"
#include "editor/windowless/framed_selection.h"
#include "bench/editor/grid_scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kuvix::editor {
namespace {

// The pixel of a point is its model position: the frame is given in model units.
FramedPoints firstColumns(const Scene& scene)
{
    return FramedPoints(scene, Frame{-0.5, -0.5, 99.5, rows}, [](double x, double y) { return SheetXY{x, y}; });
}

template <typename Operation>
void framedOperation(benchmark::State& state, Operation operation)
{
    static const Scene grid = gridScene();
    std::int32_t points = 0, lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene scene = grid;
        const FramedPoints framed = firstColumns(scene);
        state.ResumeTiming();
        operation(scene, framed);
        points = scene.pointCount;
        lines = scene.lineCount;
        state.PauseTiming();
        { Scene gone = std::move(scene); }
        state.ResumeTiming();
    }
    state.counters["points_left"] = points;
    state.counters["lines_left"] = lines;
}

void FramedErasePoints(benchmark::State& state) { framedOperation(state, eraseFramedPoints); }
BENCHMARK(FramedErasePoints)->Unit(benchmark::kMillisecond);

void FramedDeleteLines(benchmark::State& state) { framedOperation(state, deleteFramedLines); }
BENCHMARK(FramedDeleteLines)->Unit(benchmark::kMillisecond);

// Every framed point detached from its lines: the rows through the first 100 columns fall
// apart into pieces.
void FramedUntiePoints(benchmark::State& state)
{
    framedOperation(state, [](Scene& scene, const FramedPoints& framed) {
        if (untieFramedPoints(scene, framed) != UntieResult::Done)
            std::abort();
    });
}
BENCHMARK(FramedUntiePoints)->Unit(benchmark::kMillisecond);

// A file of many small objects, up to nearly the 15 MB the old reader took: each a grid of
// 30 x 30 labelled points with its rows and columns as polylines and a few planes, numbered
// locally, so that the editor's text, numbered globally, is longer than the file.
std::string manyObjectsFile(std::size_t targetBytes)
{
    std::string text;
    text.reserve(targetBytes + 65536);
    char value[64];
    std::string block;
    for (int object = 0;; ++object) {
        block = "BEGINOBJECT,Part" + std::to_string(object) + "\r\nBEGINPLOT\r\n";
        for (int i = 0; i < 900; ++i) {
            std::snprintf(value, sizeof value, "p%d,%.2f,%.2f,%.2f\r\n", i + 1, (object % 37) * 31.0 + (i % 30) * 1.25,
                          (object / 37) * 31.0 + (i / 30) * 0.75, ((i * 7) % 13) * 0.25);
            block += value;
        }
        block += "ENDPLOT\r\nBEGINLINE\r\n";
        for (int row = 0; row < 30; ++row) {
            block += "r" + std::to_string(row) + ",30";
            for (int x = 0; x < 30; ++x)
                block += "," + std::to_string(row * 30 + x + 1);
            block += "\r\nc" + std::to_string(row) + ",30";
            for (int y = 0; y < 30; ++y)
                block += "," + std::to_string(y * 30 + row + 1);
            block += "\r\n";
        }
        block += "ENDLINE\r\nBEGINPLANE\r\n";
        for (int tile = 0; tile < 8; ++tile) {
            const int corner = tile * 93 + 1;
            block += "tile,0,128,255,4," + std::to_string(corner) + "," + std::to_string(corner + 1) + "," +
                     std::to_string(corner + 31) + "," + std::to_string(corner + 30) + "\r\n";
        }
        block += "ENDPLANE\r\nENDOBJECT\r\n";
        if (text.size() + block.size() > targetBytes)
            break;
        text += block;
    }
    return text;
}

std::string benchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("kuvix-bench-" + std::to_string(getpid()) + "-" + name)).string();
}

// The scene the editor holds after loading the 15 MB file (with its reserve).
struct LoadedScene {
    std::size_t fileBytes = 0;
    Scene scene;
    bool clean = false;

    LoadedScene()
    {
        const std::string text = manyObjectsFile(std::size_t(14'880'000));
        fileBytes = text.size();
        const std::string path = benchPath("many-objects.3DL");
        std::ofstream(path, std::ios::binary) << text;
        ViewParams view;
        Settings settings;
        UnattendedHost host;
        scene.pointReserve = 500;
        scene.lineReserve = 300;
        std::string asked = path;
        clean = load3dl(asked, scene, view, settings, host) == LoadOutcome::Read && host.messages.empty();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

const LoadedScene& loadedScene()
{
    static const LoadedScene loaded;
    return loaded;
}

void EditorSave15MB(benchmark::State& state)
{
    const LoadedScene& loaded = loadedScene();
    if (!loaded.clean) {
        state.SkipWithError("the generated file did not load cleanly");
        return;
    }
    Scene scene = loaded.scene;
    const std::string path = benchPath("save.3DL");
    for (auto _ : state) {
        if (const std::optional<WriteFailure> failure = writeEditorFile(path, scene)) {
            state.SkipWithError(("the editor's writer refused: " + failure->english).c_str());
            break;
        }
    }
    std::error_code error;
    const std::uintmax_t written = std::filesystem::file_size(path, error);
    std::filesystem::remove(path, error);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(written));
    state.counters["file_MB"] = double(loaded.fileBytes) / 1e6;
    state.counters["written_MB"] = double(written) / 1e6;
}
BENCHMARK(EditorSave15MB)->Unit(benchmark::kMillisecond);

// The editor's text alone, built in memory: what the writer spends before the file.
void EditorText15MB(benchmark::State& state)
{
    const LoadedScene& loaded = loadedScene();
    if (!loaded.clean) {
        state.SkipWithError("the generated file did not load cleanly");
        return;
    }
    Scene scene = loaded.scene;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const FileText text = editorText(scene);
        bytes = 0;
        for (const std::string& chunk : text.chunks)
            bytes += chunk.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(EditorText15MB)->Unit(benchmark::kMillisecond);

// The viewer's writer on the same scene, its text built in memory.
void ViewerText15MB(benchmark::State& state)
{
    const LoadedScene& loaded = loadedScene();
    if (!loaded.clean) {
        state.SkipWithError("the generated file did not load cleanly");
        return;
    }
    Scene scene = loaded.scene;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = sceneText(scene);
        bytes = text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["text_MB"] = double(bytes) / 1e6;
}
BENCHMARK(ViewerText15MB)->Unit(benchmark::kMillisecond);

// Leaving the editor: the transfer file written, then read back as the viewer's scene.
void LeaveEditor15MB(benchmark::State& state)
{
    const LoadedScene& loaded = loadedScene();
    if (!loaded.clean) {
        state.SkipWithError("the generated file did not load cleanly");
        return;
    }
    Scene edited = loaded.scene;
    Scene viewed;
    ViewParams view;
    Settings settings;
    UnattendedHost host;
    const std::string path = benchPath("noname.txt");
    for (auto _ : state) {
        if (const std::optional<WriteFailure> failure = writeEditorFile(path, edited)) {
            state.SkipWithError(("leaving failed: " + failure->english).c_str());
            break;
        }
        std::string asked = path;
        if (load3dl(asked, viewed, view, settings, host) != LoadOutcome::Read || !host.messages.empty()) {
            state.SkipWithError("the transfer file did not load cleanly");
            break;
        }
    }
    std::error_code error;
    std::filesystem::remove(path, error);
    state.counters["points"] = viewed.pointCount;
    state.counters["lines"] = viewed.lineCount;
}
BENCHMARK(LeaveEditor15MB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kuvix::editor
