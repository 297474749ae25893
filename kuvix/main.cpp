// kuvix: the control panel of the suite.
#include "kuvix/start_program.h"
#include "platform/win/application.h"
#include "platform/win/end_signals.h"
#include "platform/win/qt_ui.h"
#include "shell/desktop.h"
#include "shell/window_host.h"

#include <filesystem>
#include <memory>

int main(int argc, char** argv)
{
    kuvix::win::Application app(argc, argv);
    // SIGTERM and SIGINT end the program as closing the panel does: the settings are written.
    kuvix::win::endOnSignals(app);
    kuvix::win::QtUi ui(app);
    kuvix::WindowHost host(app, ui);
    // The program is large (the navigation's buffers and the scene tables): it lives on the heap.
    auto suite = std::make_unique<kuvix::spine::Kuvix>();
    const kuvix::Desktop desktop{app, ui, host};
    suite->program.desktop = &desktop;

    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string executableDir = error ? std::string() : executable.parent_path().string();
    return kuvix::spine::startProgram(*suite, executableDir);
}
