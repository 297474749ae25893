// kuvsaver: the screen saver. "/c" configures the folder of the show; "--root" or
// "--window-id N" draw the show into xscreensaver's window; anything else shows it in a
// window of its own.
#include "core/unattended_host.h"
#include "platform/win/application.h"
#include "platform/win/clock.h"
#include "platform/win/end_signals.h"
#include "platform/win/qt_ui.h"
#include "shell/window_host.h"
#include "saver/saver_command_line.h"
#include "saver/saver_program.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    using namespace kuvix;
    const saver::SaverCommand command = saver::parseSaverCommand(saver::commandArguments(argc, argv));
    if (command.action == saver::SaverAction::Invalid) {
        std::cerr << command.error << '\n';
        return 1;
    }

    win::Application app(argc, argv);
    // SIGTERM and SIGINT end the saver as closing its window does.
    win::endOnSignals(app);
    win::QtUi ui(app);
    WindowHost windowHost(app, ui);
    // Under xscreensaver nothing may open over the show: no boxes, no progress window.
    UnattendedHost silentHost;
    const bool foreign = command.action == saver::SaverAction::ShowInForeignWindow;
    const Desktop desktop{app, ui, foreign ? static_cast<Host&>(silentHost) : windowHost};

    auto saver = std::make_unique<saver::SaverState>();
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    saver->showFolder = saver::readShowFolder(error ? std::string() : executable.parent_path().string());
    saver->stage.settings.optionFlags = player::startOptionFlags;
    saver->random.seed(win::millisecondClock());
    if (foreign) {
        const auto window = saver::foreignWindowFor(command, std::getenv("XSCREENSAVER_WINDOW"), win::rootWindowId(app));
        if (!window) {
            std::cerr << "kuvsaver: no X11 display to draw into (xscreensaver mode needs X11)\n";
            return 1;
        }
        saver->where = saver::SaverWindow::Foreign;
        saver->foreignWindow = *window;
    }
    desktop.ui.setLanguage(saver->stage.settings.language());
    try {
        if (command.action == saver::SaverAction::Configure)
            saver::configureSaver(*saver, desktop);
        else
            saver::runSaver(*saver, desktop);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
    return 0;
}
