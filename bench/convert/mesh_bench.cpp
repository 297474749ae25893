// A binary STL of about a million triangles (a rippled grid of 708 x 708 corners, each
// corner in the file once per triangle that has it, as STL stores them): the model library
// reading it alone, the whole load into the scene through the load command's entry, and
// the first frame of the loaded scene (planes sorted and shaded) on one core.
#include "convert/load_scene_file.h"
#include "convert/mesh_module/mesh_file_system.h"
#include "convert/mesh_import.h"
#include "core/render/draw_scene.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/table_limits.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"
#include "core/model/whole_view.h"
#include "platform/gdi/raster_canvas.h"

#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kuvix {
namespace {

constexpr int side = 708; // corners along each edge: 2 * 707 * 707 = 999 698 triangles

const std::string& stlFile()
{
    static const std::string path = [] {
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("kuvix-bench-mesh-" + std::to_string(::getpid()) + ".stl"))
                                     .string();
        const std::uint32_t triangles = 2u * (side - 1) * (side - 1);
        std::string bytes(80, '\0');
        bytes.append(reinterpret_cast<const char*>(&triangles), 4);
        bytes.reserve(bytes.size() + std::size_t(triangles) * 50);
        const auto height = [](int x, int y) { return float(std::sin(x * 0.05) * std::cos(y * 0.07) * 20.0); };
        const auto put = [&bytes](float value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
        const auto corner = [&](int x, int y) {
            put(float(x));
            put(float(y));
            put(height(x, y));
        };
        for (int y = 0; y + 1 < side; ++y)
            for (int x = 0; x + 1 < side; ++x) {
                for (int k = 0; k < 3; ++k)
                    put(0);
                corner(x, y);
                corner(x + 1, y);
                corner(x + 1, y + 1);
                bytes.append(2, '\0');
                for (int k = 0; k < 3; ++k)
                    put(0);
                corner(x, y);
                corner(x + 1, y + 1);
                corner(x, y + 1);
                bytes.append(2, '\0');
            }
        std::ofstream(file, std::ios::binary) << bytes;
        std::atexit([] { std::filesystem::remove(stlFile()); });
        return file;
    }();
    return path;
}

void libraryAlone(benchmark::State& state)
{
    const std::string& file = stlFile();
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* model = importer.ReadFile(file, 0);
        if (!model)
            state.SkipWithError("the library cannot read the file");
        benchmark::DoNotOptimize(model);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(libraryAlone)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same through the suite's rule for reading files: what the rule costs.
void libraryThroughTheSuitesFiles(benchmark::State& state)
{
    const std::string& file = stlFile();
    for (auto _ : state) {
        Assimp::Importer importer;
        importer.SetIOHandler(new MeshFileSystem(ReadLimits{}.fileBytes));
        const aiScene* model = importer.ReadFile(file, 0);
        if (!model)
            state.SkipWithError("the library cannot read the file");
        benchmark::DoNotOptimize(model);
    }
}
BENCHMARK(libraryThroughTheSuitesFiles)->Unit(benchmark::kMillisecond)->MinTime(2);

// The library reading the file and joining its identical vertices itself, which the scene
// needs and the read alone does not do.
void libraryJoiningVertices(benchmark::State& state)
{
    const std::string& file = stlFile();
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene* model = importer.ReadFile(file, aiProcess_JoinIdenticalVertices);
        if (!model)
            state.SkipWithError("the library cannot read the file");
        benchmark::DoNotOptimize(model);
        state.counters["vertices"] = model ? double(model->mMeshes[0]->mNumVertices) : 0;
    }
}
BENCHMARK(libraryJoiningVertices)->Unit(benchmark::kMillisecond)->MinTime(2);

void loadIntoScene(benchmark::State& state)
{
    const std::string& file = stlFile();
    for (auto _ : state) {
        Scene scene;
        ViewParams view;
        Settings settings;
        UnattendedHost host;
        if (loadSceneFile(file, scene, view, settings, host) != SceneLoadResult::Read || scene.lineCount < 999'000)
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(scene.points.data());
        state.counters["points"] = scene.pointCount;
        state.counters["planes"] = scene.planeCount;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(loadIntoScene)->Unit(benchmark::kMillisecond)->MinTime(2);

// Each of the two in a process of its own, as a program starts and loads a file: the
// memory is fresh, so both pay for every page they touch, which a loop in one process
// hides or not depending on what the allocator kept from the iteration before. The time
// runs until the model (the library's, or the scene) is there: neither frees it, the
// child ends as soon as it is read.
template<class Work>
void inFreshProcess(benchmark::State& state, Work work)
{
    stlFile();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(work() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the child failed");
    }
}

void libraryAloneFresh(benchmark::State& state)
{
    inFreshProcess(state, [] {
        Assimp::Importer* importer = new Assimp::Importer; // left for the end of the child
        return importer->ReadFile(stlFile(), 0) != nullptr;
    });
}
BENCHMARK(libraryAloneFresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

void loadIntoSceneFresh(benchmark::State& state)
{
    inFreshProcess(state, [] {
        Scene* scene = new Scene; // left for the end of the child
        ViewParams view;
        Settings settings;
        UnattendedHost host;
        return loadSceneFile(stlFile(), *scene, view, settings, host) == SceneLoadResult::Read;
    });
}
BENCHMARK(loadIntoSceneFresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// The same load with the library reading the binary STL, as every other format is read:
// what the suite's own reader of the format saves.
void loadIntoSceneThroughTheLibraryFresh(benchmark::State& state)
{
    inFreshProcess(state, [] {
        Scene* scene = new Scene; // left for the end of the child
        ViewParams view;
        Settings settings;
        UnattendedHost host;
        std::string path = stlFile();
        return importMesh(path, *scene, view, settings, host, 640, 480, {}, std::nullopt, BinaryStlReader::Library) ==
               ImportResult::Imported;
    });
}
BENCHMARK(loadIntoSceneThroughTheLibraryFresh)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(12);

// The frame the view window draws first after the load, at full HD.
void firstFrame(benchmark::State& state)
{
    Scene scene;
    ViewParams view;
    Settings settings;
    UnattendedHost host;
    loadSceneFile(stlFile(), scene, view, settings, host);
    settings.optionFlags = option::planes | option::shading | option::blackBackground;
    view.alphaDeg = 60;
    view.betaDeg = 180;
    view.gammaDeg = 30;
    enterViewState(settings, scene, view);
    fitViewWhole(view, scene, 1920, 1080);
    const RenderSettings render = renderSettingsFor(settings, scene);
    gdi::RasterCanvas canvas(1920, 1080);
    for (auto _ : state) {
        drawScene(canvas, scene, view, render);
        benchmark::DoNotOptimize(canvas.pixels());
    }
}
BENCHMARK(firstFrame)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace kuvix
