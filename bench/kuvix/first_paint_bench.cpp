// The time from starting kuvix to its first paint, against the same for a plain Qt window
// with the widgets of its panel (first_paint_reference), each a whole process on the
// display in $DISPLAY. A paint is what the X server reports through the Damage extension
// on a window the process created. The two programs take turns in the order ABBA, so that
// neither always follows the other (the server's and the file system's caches favour the
// second of a pair), and the ratio is that of the medians. The pointer is parked in the
// screen's far corner before every turn: kuvix's panel opens in the middle of the screen,
// the plain window in its top left corner, and a pointer over one window and not the
// other would give that one the work of a pointer entering it.
// $KUVIX_FIRST_PAINT_PROGRAM times another build of kuvix instead.
// Run it with bench/kuvix/first_paint.sh, which starts an Xvfb of its own.
#include <benchmark/benchmark.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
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
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t damageEvent = 0;
    bool usable = false;

    Display()
    {
        // A server just started takes a moment before it accepts connections.
        for (int attempt = 0;; ++attempt) {
            connection = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(connection))
                break;
            xcb_disconnect(connection);
            connection = nullptr;
            if (attempt == 50)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        root = screen->root;
        width = screen->width_in_pixels;
        height = screen->height_in_pixels;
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
    ~Display()
    {
        if (connection)
            xcb_disconnect(connection);
    }

    // Puts the pointer in the screen's bottom right corner, where no window of either
    // program opens, and waits until the server has done it.
    void parkPointer()
    {
        xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, std::int16_t(width - 1), std::int16_t(height - 1));
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
};

// Starts `program` in `folder` (its current and its Windows folder, so nothing of the
// user's is read or written) and returns the seconds to the first paint of one of its
// windows, or a negative number when none came within ten seconds. The process is ended
// after it.
double firstPaint(Display& display, const std::string& program, const std::string& folder)
{
    display.parkPointer();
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
    std::size_t turn = 0;
    for (auto _ : state) {
        const bool kuvixFirst = turn % 4 == 0 || turn % 4 == 3;
        ++turn;
        const double first = firstPaint(display, kuvixFirst ? program : std::string(KUVIX_REFERENCE), folder.string());
        const double second = firstPaint(display, kuvixFirst ? std::string(KUVIX_REFERENCE) : program, folder.string());
        const double own = kuvixFirst ? first : second;
        const double plain = kuvixFirst ? second : first;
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
BENCHMARK(BM_FirstPaintAgainstQt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

} // namespace
