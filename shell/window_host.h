#pragma once
#include "core/messages/host.h"

#include <chrono>

namespace kuvix::win {
class Application;
class Ui;
struct Window;
} // namespace kuvix::win

namespace kuvix {

// The Host of the display programs: message boxes and file dialogs through the window
// layer's Ui (so tests answer them from a script), the hourglass, and the progress window
// that loads and imports show while they run.
class WindowHost final : public Host {
public:
    WindowHost(win::Application& app, win::Ui& ui) : app(app), ui(ui) {}
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override;

    // The progress window: 300 x 147 pixels in the middle of the screen, a caption without a
    // system menu, a black frame and one centred text that may hold CR LF line breaks. The
    // window is repainted at most once per 40 ms, but always shows the latest text: at its
    // next repaint, and at once before a message box opens.
    void openProgress(std::string_view title) override;
    void setProgressText(std::string_view text) override;
    void closeProgress() override;

    void setHourglass(bool on) override;

    std::string openFileName(std::string_view title, const std::vector<FileFilter>& filters,
                             std::string_view proposedName, MustExist mustExist) override;
    std::string saveFileName(std::string_view title, const std::vector<FileFilter>& filters,
                             std::string_view proposedName, OverwriteQuestion question) override;

    // The open progress window, for those who look at it (tests); null when none is open.
    win::Window* progressWindow() const { return progress; }

private:
    win::Application& app;
    win::Ui& ui;
    win::Window* progress = nullptr;
    // When the progress text was last put on the screen: importers report every vertex,
    // and repainting for each would make a large import many times slower than the import.
    std::chrono::steady_clock::time_point progressShownAt{};
    bool progressShown = false;
    // A text was set since the window was last brought to the screen.
    bool progressUnshown = false;
    void showProgressNow();
};

namespace progressControl {
inline constexpr int frame = 100;
inline constexpr int text = 101;
} // namespace progressControl

} // namespace kuvix
