// kuvix: the control panel of the suite.
#include "platform/win/application.h"
#include "platform/win/qt_ui.h"
#include "viewer/program.h"
#include "viewer/start_program.h"
#include "viewer/window_host.h"

#include <filesystem>
#include <memory>

int main(int argc, char** argv)
{
    kuvix::win::Application app(argc, argv);
    kuvix::win::QtUi ui(app);
    kuvix::WindowHost host(app, ui);
    // The program is large (the navigation's buffers and the scene tables): it lives on the heap.
    auto program = std::make_unique<kuvix::viewer::Program>();
    const kuvix::viewer::Desktop desktop{app, ui, host};
    program->desktop = &desktop;

    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string executableDir = error ? std::string() : executable.parent_path().string();
    return kuvix::viewer::startProgram(*program, executableDir);
}
