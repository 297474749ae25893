// Loading 3DL files: a generated file of about 15 MB (the reader's former limit) made of
// plot, line and plane blocks with a copy block and a sweep, the same kind at 100 MB, and a
// small one. Bytes per second are the file's bytes. The large file is also loaded by a whole `kuvtool info` process, and the
// largest scene the reader's limits allow is built in a process of its own; both report
// their peak memory (getrusage).
#include "core/line_store.h"
#include "core/unattended_host.h"
#include "core/read_3dl.h"
#include "core/scene.h"
#include "core/settings.h"
#include "core/view_params.h"

#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kuvix {
namespace {

// Four decimals, so 299 * 1.25 becomes "373.7500". snprintf cuts at 31 characters and cannot
// overrun the buffer.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// One large object of points, polylines and planes, then a small object multiplied by a
// copy block and one swept by a rotation. `obj`, when given, receives the large object as
// a Wavefront OBJ text: its points as v lines, its polylines as l and its planes as f lines.
std::string largeFile(std::size_t targetBytes, std::string* obj = nullptr)
{
    std::string text = "REM generated\r\nBEGINOBJECT,Terrain\r\n";
    const int side = 300;
    const int points = side * side;
    text += "BEGINPLOT\r\n";
    for (int i = 0; i < points; ++i) {
        const int x = i % side;
        const int y = i / side;
        text += "P" + std::to_string(i + 1) + "," + number(x * 1.25) + "," + number(y * 1.25) + "," +
                number(((x * 7 + y * 13) % 31) * 0.1) + "\r\n";
        if (obj)
            *obj += "v " + number(x * 1.25) + " " + number(y * 1.25) + " " + number(((x * 7 + y * 13) % 31) * 0.1) + "\n";
    }
    text += "ENDPLOT\r\nBEGINLINE\r\n";
    // Polylines along the rows until about two thirds of the target, then planes.
    int line = 0;
    while (text.size() < targetBytes * 2 / 3) {
        const int start = (line * 4) % (points - 8) + 1;
        text += "Row" + std::to_string(line) + ",5";
        for (int k = 0; k < 5; ++k)
            text += "," + std::to_string(start + k);
        text += "\r\n";
        if (obj) {
            *obj += "l";
            for (int k = 0; k < 5; ++k)
                *obj += " " + std::to_string(start + k);
            *obj += "\n";
        }
        ++line;
    }
    text += "ENDLINE\r\nBEGINPLANE\r\n";
    int plane = 0;
    const std::size_t planesEnd = targetBytes - 4000;
    while (text.size() < planesEnd) {
        const int corner = (plane * 3) % (points - side - 2) + 1;
        text += "Tile" + std::to_string(plane) + ",0,128,0,4," + std::to_string(corner) + "," +
                std::to_string(corner + 1) + "," + std::to_string(corner + side + 1) + "," +
                std::to_string(corner + side) + "\r\n";
        if (obj)
            *obj += "f " + std::to_string(corner) + " " + std::to_string(corner + 1) + " " +
                    std::to_string(corner + side + 1) + " " + std::to_string(corner + side) + "\n";
        ++plane;
    }
    text += "ENDPLANE\r\nENDOBJECT\r\n";
    text += "BEGINOBJECT,Tower\r\nBEGINPLOT\r\na,0,0,0\r\nb,10,0,0\r\nc,10,10,0\r\nd,0,10,0\r\nENDPLOT\r\n"
            "BEGINLINE\r\nbase,5,1,2,3,4,1\r\nENDLINE\r\nBEGINCOPY,3\r\nf1,0,0,10\r\nf2,0,0,20\r\nf3,0,0,30\r\n"
            "ENDCOPY\r\nENDOBJECT\r\n";
    text += "BEGINOBJECT,Vase\r\nBEGINPLOT\r\np,5,0,0\r\nq,8,0,10\r\nr,4,0,20\r\nENDPLOT\r\nBEGINLINE\r\n"
            "profile,3,1,2,3\r\nENDLINE\r\n=GAMMA ROTATE/P,0,360,30,200,200,255\r\nENDOBJECT";
    return text;
}

// 500 000 plotted points, each with a label of its own, and one polyline through two of
// them: the table of labels is as large as the table of points.
std::string labelledPointsFile()
{
    std::string text = "BEGINOBJECT,Cloud\r\nBEGINPLOT\r\n";
    constexpr int points = 500000;
    for (int i = 0; i < points; ++i)
        text += "Star" + std::to_string(i + 1) + "," + std::to_string(i % 700) + "." + std::to_string(i % 10) + "," +
                std::to_string(i / 700) + ",-" + std::to_string(i % 13) + "\r\n";
    text += "ENDPLOT\r\nBEGINLINE\r\nlink,2,1,2\r\nENDLINE\r\nENDOBJECT";
    return text;
}

std::string smallFile()
{
    std::string text = "OPTIONS\r\nFIND,Haus\r\nHaus,0,60,-1,30,0,20,10,0,100,500,500\r\nENDOPTIONS\r\n"
                       "BEGINOBJECT,Haus\r\nBEGINPLOT\r\n";
    // Eight columns by five rows: i / 8 is an integer division, so p39 lies at 7, 4.
    for (int i = 0; i < 40; ++i)
        text += "p" + std::to_string(i) + "," + number(i % 8) + "," + number(i / 8) + ",0\r\n";
    text += "ENDPLOT\r\nBEGINLINE\r\n";
    // The last line, i = 29, uses points 30, 31 and 38, within the 40 above.
    for (int i = 0; i < 30; ++i)
        text += "l" + std::to_string(i) + ",3," + std::to_string(i + 1) + "," + std::to_string(i + 2) + "," +
                std::to_string(i + 9) + "\r\n";
    text += "ENDLINE\r\nBEGINPLANE\r\nroof,255,0,0,4,1,2,10,1\r\nENDPLANE\r\n=DRAG,0,0,5\r\nENDOBJECT";
    return text;
}

// A file written once for the run and removed at its end.
class BenchFile {
public:
    // The process id keeps benchmarks running at the same time from overwriting each other's
    // files.
    BenchFile(const std::string& name, const std::string& text)
        : path_((std::filesystem::temp_directory_path() / ("kuvix-bench-" + std::to_string(getpid()) + "-" + name)).string())
    {
        // The temporary stream is flushed and closed at the end of this statement, before any load
        // opens the file.
        std::ofstream(path_, std::ios::binary) << text;
    }
    ~BenchFile()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    // A copy would remove the file while the other object still names it.
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The largest scene the reader's limits allow, filled as a load fills it: every point and
// entry used, the entries sharing the store's limit of point numbers, labels empty.
int buildLargestScene()
{
    const ReadLimits limits;
    Scene scene;
    scene.pointCount = std::int32_t(limits.points);
    scene.lineCount = std::int32_t(limits.lines);
    allocate(scene);
    reserveLineStore(scene, std::size_t(limits.pointNumbers));
    for (Point3& point : scene.points)
        point.x = 1;
    const std::int64_t each = limits.pointNumbers / limits.lines;
    std::vector<std::int32_t> numbers(std::size_t(each), 1);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        setLinePoints(scene, k, numbers);
    return storedPointNumbers(scene) == std::size_t(each * limits.lines) ? 0 : 1;
}

// Starts the processes whose peak memory is measured. A forked process starts with the
// memory of its parent, so they are forked by a small helper that is itself forked before
// the benchmarks allocate anything: a child's peak is then its own.
class Launcher {
public:
    Launcher()
    {
        int requests[2], replies[2];
        if (pipe(requests) != 0 || pipe(replies) != 0)
            return;
        const pid_t helper = fork();
        if (helper < 0)
            return;
        if (helper == 0) {
            close(requests[1]);
            close(replies[0]);
            serve(requests[0], replies[1]);
        }
        close(requests[0]);
        close(replies[1]);
        requests_ = requests[1];
        replies_ = replies[0];
    }

    // Runs `kuvtool info path` ("" for the largest scene instead) to its end and returns
    // its peak resident memory in MiB; negative when it failed.
    double run(const std::string& path) const
    {
        if (requests_ < 0)
            return -1;
        const std::string request = path + "\n";
        if (write(requests_, request.data(), request.size()) != ssize_t(request.size()))
            return -1;
        double peak = -1;
        if (read(replies_, &peak, sizeof peak) != ssize_t(sizeof peak))
            return -1;
        return peak;
    }

private:
    [[noreturn]] static void serve(int requests, int replies)
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(requests, buffer, sizeof buffer);
            if (got <= 0)
                _exit(0);
            pending.append(buffer, std::size_t(got));
            std::size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string path = pending.substr(0, end);
                pending.erase(0, end + 1);
                const double peak = runChild(path);
                if (write(replies, &peak, sizeof peak) != ssize_t(sizeof peak))
                    _exit(1);
            }
        }
    }

    static double runChild(const std::string& path)
    {
        const pid_t pid = fork();
        if (pid < 0)
            return -1;
        if (pid == 0) {
            if (path.empty())
                _exit(buildLargestScene());
#ifdef KUVIX_KUVTOOL
            if (std::freopen("/dev/null", "w", stdout) != nullptr)
                execl(KUVIX_KUVTOOL, KUVIX_KUVTOOL, "info", path.c_str(), static_cast<char*>(nullptr));
#endif
            _exit(1);
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        return double(usage.ru_maxrss) / 1024; // kilobytes on Linux
    }

    int requests_ = -1;
    int replies_ = -1;
};

const Launcher launcher;

// The large file: as long as the reader once took at most (499 chunks of 30000 bytes), less
// a margin, about 15 MB.
constexpr std::size_t largeFileBytes = 499 * 30000 - 20000;

void loadFile(benchmark::State& state, const std::string& path, std::size_t bytes)
{
    Scene scene;
    ViewParams view;
    Settings settings;
    UnattendedHost host;
    for (auto _ : state) {
        std::string asked = path;
        const LoadOutcome outcome = load3dl(asked, scene, view, settings, host);
        if (outcome != LoadOutcome::Read || !host.messages.empty()) {
            state.SkipWithError("the generated file did not load cleanly");
            break;
        }
        benchmark::DoNotOptimize(scene.pointCount);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["points"] = scene.pointCount;
    state.counters["lines"] = scene.lineCount;
    state.counters["file_MB"] = double(bytes) / 1e6;
}

void LoadLargeFile(benchmark::State& state)
{
    static const std::string text = largeFile(largeFileBytes);
    static const BenchFile file("large.3DL", text);
    loadFile(state, file.path(), text.size());
}
BENCHMARK(LoadLargeFile)->Unit(benchmark::kMillisecond);

// The middle of the times taken.
double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// The large file against tinyobjloader reading the same geometry as OBJ, in turns, each
// from its file on disk into its own tables: the ratio is tinyobjloader's median time over
// ours, and the same for bytes per second of each file.
void LoadLargeFileAgainstTinyObj(benchmark::State& state)
{
    static std::string obj;
    // The reader's limit is far beyond the large file now: the size the large file has.
    static const std::string text = largeFile(largeFileBytes, &obj);
    static const BenchFile file("large-peer.3DL", text);
    static const BenchFile objFile("large-peer.obj", obj);
    using Clock = std::chrono::steady_clock;
    Scene scene;
    ViewParams view;
    Settings settings;
    UnattendedHost host;
    std::vector<double> own, peer;
    for (auto _ : state) {
        auto start = Clock::now();
        std::string asked = file.path();
        if (load3dl(asked, scene, view, settings, host) != LoadOutcome::Read || !host.messages.empty()) {
            state.SkipWithError("the generated file did not load cleanly");
            break;
        }
        benchmark::DoNotOptimize(scene.pointCount);
        own.push_back(std::chrono::duration<double>(Clock::now() - start).count());

        start = Clock::now();
        tinyobj::ObjReader reader;
        tinyobj::ObjReaderConfig config;
        config.triangulate = false;
        if (!reader.ParseFromFile(objFile.path(), config)) {
            state.SkipWithError("tinyobjloader did not read the OBJ file");
            break;
        }
        benchmark::DoNotOptimize(reader.GetAttrib().vertices.data());
        peer.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double ownTime = median(own), peerTime = median(peer);
    state.counters["kuvix_ms"] = ownTime * 1000;
    state.counters["tinyobj_ms"] = peerTime * 1000;
    state.counters["kuvix_MBps"] = double(text.size()) / 1e6 / ownTime;
    state.counters["tinyobj_MBps"] = double(obj.size()) / 1e6 / peerTime;
    state.counters["ratio"] = peerTime / ownTime;
    state.counters["ratio_MBps"] = (double(text.size()) / ownTime) / (double(obj.size()) / peerTime);
}
BENCHMARK(LoadLargeFileAgainstTinyObj)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void LoadSmallFile(benchmark::State& state)
{
    static const std::string text = smallFile();
    static const BenchFile file("small.3DL", text);
    loadFile(state, file.path(), text.size());
}
BENCHMARK(LoadSmallFile)->Unit(benchmark::kMicrosecond);

#ifdef KUVIX_KUVTOOL
// The peak of `kuvtool info` on a file of two points: what the process holds before any
// load (the program and its libraries), so that what a load itself takes can be told apart.
double startPeak()
{
    static const BenchFile file("tiny-info.3DL", "BEGINOBJECT\r\nBEGINPLOT\r\na,0,0,0\r\nb,1,0,0\r\nENDPLOT\r\n"
                                                 "BEGINLINE\r\nl,2,1,2\r\nENDLINE\r\nENDOBJECT");
    static const double peak = launcher.run(file.path());
    return peak;
}

// The counters of a whole-process peak for a file of `bytes`: the peak, and it and what it
// holds beyond the process's start as multiples of the file.
void peakCounters(benchmark::State& state, double peak, std::size_t bytes)
{
    const double start = startPeak();
    state.counters["peak_MiB"] = peak;
    state.counters["start_MiB"] = start;
    state.counters["peak_per_file"] = peak * double(1 << 20) / double(bytes);
    state.counters["load_per_file"] = (peak - start) * double(1 << 20) / double(bytes);
}

// `kuvtool info` on the large file: start, load, report and exit of a whole process, and
// its peak memory, also as a multiple of the file size.
void KuvtoolInfoLargeFile(benchmark::State& state)
{
    static const std::string text = largeFile(largeFileBytes);
    static const BenchFile file("large-info.3DL", text);
    double peak = 0;
    for (auto _ : state) {
        peak = launcher.run(file.path());
        if (peak < 0) {
            state.SkipWithError("kuvtool info failed");
            break;
        }
    }
    peakCounters(state, peak, text.size());
}
BENCHMARK(KuvtoolInfoLargeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the file of 500 000 labelled points.
void KuvtoolInfoLabelledPoints(benchmark::State& state)
{
    static const std::string text = labelledPointsFile();
    static const BenchFile file("labelled-info.3DL", text);
    double peak = 0;
    for (auto _ : state) {
        peak = launcher.run(file.path());
        if (peak < 0) {
            state.SkipWithError("kuvtool info failed");
            break;
        }
    }
    state.counters["file_MB"] = double(text.size()) / 1e6;
    peakCounters(state, peak, text.size());
}
BENCHMARK(KuvtoolInfoLabelledPoints)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

// A file of 100 MB, far beyond the 15 MB the reader once took, of the same kind as the
// large one: it should load at the same bytes per second, with a peak of memory (of a whole
// `kuvtool info` process) of at most three times the file.
const std::string& hundredMegabytes()
{
    static const std::string text = largeFile(100'000'000);
    return text;
}

void Load100MBFile(benchmark::State& state)
{
    static const BenchFile file("100MB.3DL", hundredMegabytes());
    loadFile(state, file.path(), hundredMegabytes().size());
}
BENCHMARK(Load100MBFile)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef KUVIX_KUVTOOL
void KuvtoolInfo100MBFile(benchmark::State& state)
{
    static const BenchFile file("100MB-info.3DL", hundredMegabytes());
    double peak = 0;
    for (auto _ : state) {
        peak = launcher.run(file.path());
        if (peak < 0) {
            state.SkipWithError("kuvtool info failed");
            break;
        }
    }
    state.counters["peak_MiB"] = peak;
    state.counters["peak_per_file"] = peak * double(1 << 20) / double(hundredMegabytes().size());
}
BENCHMARK(KuvtoolInfo100MBFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
#endif

// The largest scene the reader's limits allow, built in a process of its own.
void LargestSceneMemory(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        peak = launcher.run("");
        if (peak < 0) {
            state.SkipWithError("the child could not build the scene");
            break;
        }
    }
    state.counters["peak_MiB"] = peak;
}
BENCHMARK(LargestSceneMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
} // namespace kuvix
