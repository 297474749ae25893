#include "shell/window_host.h"


#include "win/application.h"
#include "win/control.h"
#include "win/cursor.h"
#include "win/desktop_events.h"
#include "win/ui.h"
#include "win/window.h"
#include "shell/control_table.h"

#include <array>

namespace kuvix {

WindowHost::~WindowHost()
{
    closeProgress();
}

Answer WindowHost::messageBox(std::string_view text, std::string_view title, Buttons buttons)
{
    // A box shown in the middle of a load must not keep the load's hourglass, and the
    // progress window behind it says how far the load had come.
    win::setCursor(app, win::CursorShape::Arrow);
    showProgressNow();
    return ui.messageBox(text, title, buttons);
}

void WindowHost::openProgress(std::string_view title)
{
    closeProgress();
    constexpr int width = 300;
    constexpr int height = 147;
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = std::string(title);
    spec.rect = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::System;
    progress = win::createWindow(app, spec);
    progressShown = false;
    progressUnshown = false;
    // The text is set as the work goes on; the table's language does not matter.
    static constexpr auto controls = std::to_array<ControlSpec>({
        {progressControl::frame, ControlKind::BlackFrame, {"", ""}, 10, 10, 270, 100},
        {progressControl::text, ControlKind::CentredText, {"", ""}, 20, 20, 250, 80},
    });
    createControls(progress, controls, Language::English);
    win::showWindow(progress, win::ShowState::Normal);
    // The load that opened it keeps the message loop waiting: the window is shown now.
    win::updateDesktop(app);
}

void WindowHost::setProgressText(std::string_view text)
{
    if (!progress)
        return;
    // A static text breaks its lines at LF; the readers separate them by CR LF.
    std::string lines;
    lines.reserve(text.size());
    for (char c : text)
        if (c != '\r')
            lines += c;
    // The text itself is always the latest, so that whatever paints the window next shows
    // it; only the repaint is limited to one per interval (the first after opening always
    // comes).
    win::setControlText(progress, progressControl::text, lines);
    progressUnshown = true;
    constexpr auto interval = std::chrono::milliseconds(40);
    const auto now = std::chrono::steady_clock::now();
    if (progressShown && now - progressShownAt < interval)
        return;
    progressShownAt = now;
    showProgressNow();
}

void WindowHost::showProgressNow()
{
    if (!progress || !progressUnshown)
        return;
    progressShown = true;
    progressUnshown = false;
    // The load that reports its progress keeps the message loop waiting, so the window is
    // brought up to date here rather than at the next turn of the loop.
    win::updateWindow(progress);
    win::updateDesktop(app);
}

void WindowHost::closeProgress()
{
    if (!progress)
        return;
    win::destroyWindow(progress);
    progress = nullptr;
}

void WindowHost::setHourglass(bool on)
{
    win::setCursor(app, on ? win::CursorShape::Hourglass : win::CursorShape::Arrow);
}

std::string WindowHost::openFileName(std::string_view title, const std::vector<FileFilter>& filters,
                                     std::string_view proposedName, MustExist mustExist)
{
    win::FileDialogRequest request;
    request.title = std::string(title);
    request.filters = filters;
    request.proposedName = std::string(proposedName);
    request.mustExist = mustExist;
    return ui.openFileName(request);
}

std::string WindowHost::saveFileName(std::string_view title, const std::vector<FileFilter>& filters,
                                     std::string_view proposedName, OverwriteQuestion question)
{
    win::FileDialogRequest request;
    request.title = std::string(title);
    request.filters = filters;
    request.proposedName = std::string(proposedName);
    request.overwriteQuestion = question;
    return ui.saveFileName(request);
}

} // namespace kuvix
