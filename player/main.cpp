// kuvplay: the unattended player of 3DL files.
#include "platform/win/application.h"
#include "platform/win/end_signals.h"
#include "platform/win/qt_ui.h"
#include "shell/window_host.h"
#include "player/player_program.h"

#include <memory>

int main(int argc, char** argv)
{
    kuvix::win::Application app(argc, argv);
    // SIGTERM and SIGINT end the show as closing its window does: the print files go.
    kuvix::win::endOnSignals(app);
    kuvix::win::QtUi ui(app);
    kuvix::WindowHost host(app, ui);
    const kuvix::Desktop desktop{app, ui, host};
    // The scene tables and the drawing scratch are large: the player lives on the heap.
    auto player = std::make_unique<kuvix::player::Player>();
    return kuvix::player::runPlayer(*player, desktop);
}
