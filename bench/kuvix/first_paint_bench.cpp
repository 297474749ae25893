// The time from starting kuvix to its first paint, against the same for a plain Qt window
// with the widgets of its panel (first_paint_reference), each a whole process on the
// display in $DISPLAY. A paint is what the X server reports through the Damage extension
// on a window the process created; the two programs take turns, and the ratio is that of
// the medians. $KUVIX_FIRST_PAINT_PROGRAM times another build of kuvix instead.
// Run it with bench/kuvix/first_paint.sh, which starts an Xvfb of its own.
#include <benchmark/benchmark.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint8_t damageEvent = 0;
    bool usable = false;

    Display()
    {
        connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        usable = true;
    }
    ~Display() { xcb_disconnect(connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
};

// Starts `program` in `folder` (its current and its Windows folder, so nothing of the
// user's is read or written) and returns the seconds to the first paint of one of its
// windows, or a negative number when none came within ten seconds. The process is ended
// after it.
double firstPaint(Display& display, const std::string& program, const std::string& folder)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(1);
        setenv("KUVIX_WINDOWS_DIR", folder.c_str(), 1);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(1);
    }
    std::vector<xcb_damage_damage_t> damages;
    double seconds = -1;
    const int descriptor = xcb_get_file_descriptor(display.connection);
    while (seconds < 0 && Clock::now() - start < std::chrono::seconds(10)) {
        xcb_generic_event_t* event = xcb_poll_for_event(display.connection);
        if (!event) {
            pollfd wait{descriptor, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation on, before it can be mapped and painted.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const xcb_damage_damage_t damage = xcb_generate_id(display.connection);
            xcb_damage_create(display.connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(display.connection);
            damages.push_back(damage);
        } else if (type == display.damageEvent + XCB_DAMAGE_NOTIFY) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        free(event);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    for (const xcb_damage_damage_t damage : damages)
        xcb_damage_destroy(display.connection, damage);
    xcb_flush(display.connection);
    // What the ended process's windows still report belongs to no measurement.
    while (xcb_generic_event_t* event = xcb_poll_for_event(display.connection))
        free(event);
    return seconds;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_FirstPaintAgainstQt(benchmark::State& state)
{
    Display display;
    if (!display.usable) {
        state.SkipWithError("no X display with the Damage extension in $DISPLAY");
        return;
    }
    const char* other = std::getenv("KUVIX_FIRST_PAINT_PROGRAM");
    const std::string program = other && *other ? other : KUVIX_PROGRAM;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kuvix-first-paint-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> kuvix, reference;
    for (auto _ : state) {
        const double own = firstPaint(display, program, folder.string());
        const double plain = firstPaint(display, KUVIX_REFERENCE, folder.string());
        if (own < 0 || plain < 0) {
            state.SkipWithError("a program showed no window within ten seconds");
            break;
        }
        kuvix.push_back(own);
        reference.push_back(plain);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["kuvix_ms"] = median(kuvix) * 1000;
    state.counters["qt_ms"] = median(reference) * 1000;
    state.counters["ratio"] = median(kuvix) / std::max(median(reference), 1e-9);
    if (!kuvix.empty()) {
        state.counters["kuvix_min_ms"] = *std::min_element(kuvix.begin(), kuvix.end()) * 1000;
        state.counters["kuvix_max_ms"] = *std::max_element(kuvix.begin(), kuvix.end()) * 1000;
        state.counters["qt_min_ms"] = *std::min_element(reference.begin(), reference.end()) * 1000;
        state.counters["qt_max_ms"] = *std::max_element(reference.begin(), reference.end()) * 1000;
    }
}
BENCHMARK(BM_FirstPaintAgainstQt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

} // namespace
