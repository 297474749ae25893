/*
 * Shows how far the installation has come, as a text above a bar that grows by whole segments. The
 * window is made on the first call that needs it and used again by later calls, until a percentage
 * above 100 or closeProgress destroys it. Each update sets the text, the caption and the
 * visibility of the segments, then polls the message queue for a while. Breaking the text and
 * counting the segments are plain calculations that need no window.
 */
#include "setup/progress_window.h"

#include "win/application.h"
#include "win/control.h"
#include "win/window.h"
#include "setup/setup_messages.h"

#include <algorithm>
#include <vector>

namespace kuvix::setup {

namespace {

constexpr int lineLength = 43;
// The pause is counted in polls, not in time, so its length depends on the machine.
constexpr int pausePolls = 5000;

std::string_view withoutBlanks(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
        line.remove_prefix(1);
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// Characters are counted as the user sees them: a UTF-8 sequence is one character.
std::size_t bytesOfCharacters(std::string_view text, std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t counted = 0; at < text.size() && counted < characters; ++counted) {
        ++at;
        // Bytes of the form 10xxxxxx continue a UTF-8 sequence and are taken along with its first
        // byte, so a cut does not split a character: two characters of "für" are three bytes.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
        }
    }
    return at;
}

void openProgress(const SetupDesktop& desktop, ProgressWindow& progress)
{
    constexpr int width = 379;
    constexpr int height = 163;
    const win::Size screen = win::screenSize(desktop.app);
    win::WindowSpec spec;
    spec.parent = desktop.window;
    spec.rect = {(screen.width - width) / 2, std::max(0, (screen.height - 263) / 2), width, height};
    spec.style = win::WindowStyle::Caption;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    // Kept hidden until its controls exist, so that it does not appear half built.
    spec.show = win::ShowState::Hidden;
    progress.window = win::createWindow(desktop.app, spec);
    win::createControl(progress.window, win::ControlKind::BlackFrame, progressControl::frame, "", {10, 54, 350, 72});
    win::createControl(progress.window, win::ControlKind::StaticText, progressControl::text, "", {10, 5, 350, 45});
    for (int k = 1; k <= progressControl::segments; ++k) {
        // Segments are 10 wide and 10 apart, so they join into one bar. The first starts at 25 and
        // the last ends at 345, which leaves 15 on either side within the frame from 10 to 360.
        win::createControl(progress.window, win::ControlKind::BlackRectangle, progressControl::firstSegment + k - 1, "",
                           {15 + 10 * k, 72, 10, 36}, win::ControlStyle::Hidden);
    }
    win::showWindow(progress.window, win::ShowState::Normal);
}

} // namespace

std::string breakProgressText(std::string_view text)
{
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Runs at least once, so an empty line is kept as an empty line and the list has a first
        // element below. A line of 100 characters gives pieces of 43, 43 and 14.
        for (;;) {
            const std::size_t cut = bytesOfCharacters(line, lineLength);
            lines.emplace_back(line.substr(0, cut));
            line.remove_prefix(cut);
            if (line.empty()) {
                break;
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    // The first line keeps its blanks. Later ones are trimmed, also those made by cutting, so a
    // cut in front of a blank does not indent the next line.
    std::string broken = lines.front();
    for (std::size_t index = 1; index < lines.size(); ++index) {
        broken += "\n";
        broken += withoutBlanks(lines[index]);
    }
    return broken;
}

int segmentsShown(int percent)
{
    int shown = 0;
    for (int k = 1; k <= progressControl::segments; ++k) {
        // A segment shows only when its whole share is reached: 3 percent is 0.96 and shows none,
        // 4 percent is 1.28 and shows one, 50 percent shows 16. Negative values show none, values
        // above 100 show all 32.
        if (double(k) <= double(percent) * 32.0 / 100.0) {
            shown = k;
        }
    }
    return shown;
}

void showProgress(const SetupDesktop& desktop, SetupState& state, ProgressWindow& progress, std::string_view caption,
                  std::string_view text, int percent)
{
    // Tested before the window is opened, so a closing call does not create one first; it also
    // returns without the pause.
    if (percent > 100) {
        closeProgress(progress);
        return;
    }
    if (!progress.window) {
        openProgress(desktop, progress);
    }
    win::setControlText(progress.window, progressControl::text, breakProgressText(text));
    win::setWindowText(progress.window, caption);
    const int shown = segmentsShown(percent);
    // Every segment is set each time, so the bar can also shrink when a lower percentage follows.
    for (int k = 1; k <= progressControl::segments; ++k) {
        win::showControl(progress.window, progressControl::firstSegment + k - 1,
                         k <= shown ? win::Visibility::Shown : win::Visibility::Hidden);
    }
    pollMessages(desktop, state, pausePolls);
}

void closeProgress(ProgressWindow& progress)
{
    if (progress.window) {
        win::destroyWindow(progress.window);
        // Cleared so that a second close does nothing and the next showProgress opens a new
        // window.
        progress.window = nullptr;
    }
}

} // namespace kuvix::setup
