/*
 * Decides what is played and keeps the show going. runPlayer picks either a single file without a
 * limit or a list that it cycles through; for each file the scene is loaded, then the timer set,
 * and then playFile opens the window and runs the show. That show calls back into PlayerControl,
 * which turns window messages into the player's state. Once windowClosed is set it ends the show
 * and the cycle too, while a timer that has run out ends the current file alone.
 */
#include "player/player_program.h"

#include "core/messages.h"
#include "platform/win/application.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/file_lookup.h"
#include "platform/win/message_queue.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "player/info_dialog.h"
#include "player/mouse_buttons.h"
#include "player/prepare_file.h"
#include "player/show_engine.h"

#include <algorithm>
#include <filesystem>

namespace kuvix::player {

namespace {

constexpr const char* demoFileName = "DEMO.3DL";

// The player's look at its messages after every frame: all pending ones are taken; a close
// request stops the show, a mouse button message with a button down opens the information
// dialog.
class PlayerControl final : public ShowControl {
public:
    PlayerControl(Player& player, const Desktop& desktop) : player(player), desktop(desktop) {}

    FrameEnd afterFrame() override
    {
        bool buttonMessage = false;
        bool buttonPressed = false;
        win::Message message;
        // Everything queued is taken, and the queue is looked at once more when it is empty,
        // for what the desktop has delivered meanwhile; what arrives later waits for the
        // next frame.
        bool lookedWhenEmpty = false;
        for (;;) {
            if (!win::messagePending(desktop.app)) {
                if (lookedWhenEmpty)
                    break;
                lookedWhenEmpty = true;
            }
            if (!win::peekMessage(desktop.app, message))
                break;
            if (message.window != player.stage.window)
                continue;
            if (message.kind == win::MessageKind::Close)
                player.windowClosed = true;
            else if (win::isMouseButtonMessage(message.kind))
                buttonMessage = true;
            // A press was a button down when it happened, even if a quick tap has let go
            // before the frame looks at the buttons.
            if (isButtonPress(message.kind))
                buttonPressed = true;
        }
        // A close request wins over a click taken in the same look, so no dialog opens for a
        // window about to go.
        if (player.windowClosed)
            return FrameEnd::LeaveTransition;
        // A release alone does nothing: with no press among the messages and no button held, both
        // tests fail. A tap pressed and let go between two frames still passes through
        // buttonPressed.
        if (buttonMessage && (buttonPressed || anyButtonDown(desktop.app)))
            showInfoDialog(player, desktop);
        return FrameEnd::Continue;
    }

    // At exactly 30000 ms the show still runs, at 30001 it is over. After startUnlimited closing
    // the window is what counts here.
    bool showOver() override { return player.windowClosed || player.timer.over(win::millisecondClock()); }

private:
    Player& player;
    const Desktop& desktop;
};

void prepare(Player& player, const Desktop& desktop, const std::string& name)
{
    // Loading reads the settings file too, so the language is passed to the ui afterwards.
    loadAndPrepare(player.stage, name, ReaderVariant::Player, desktop.host);
    desktop.ui.setLanguage(player.stage.settings.language());
}

} // namespace

win::Window* openPlayerWindow(const Stage& stage, win::Application& app)
{
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    // The title needs currentFileName, which loadAndPrepare sets; so a file is prepared before it
    // is played.
    spec.caption = "Kuvplay! presents: " + stage.settings.currentFileName;
    spec.rect = {0, 0, screen.width, screen.height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu;
    spec.background = stage.settings.has(option::blackBackground) ? gdi::black : gdi::white;
    win::Window* window = win::createWindow(app, spec);
    win::setTopmost(window, true);
    return window;
}

void playFile(Player& player, const Desktop& desktop)
{
    Stage& stage = player.stage;
    resetView(stage, [&] { return openPlayerWindow(stage, desktop.app); });
    PlayerControl control(player, desktop);
    playScene(stage, desktop.app, control);
    closeShowWindow(stage);
}

void removePrintFiles(Player& player)
{
    for (const std::string& file : player.printFiles) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    player.printFiles.clear();
}

int runPlayer(Player& player, const Desktop& desktop)
{
    // A destructor does the removal, so each of the returns below is covered.
    struct PrintFilesRemover {
        Player& player;
        ~PrintFilesRemover() { removePrintFiles(player); }
    } remover{player};

    Stage& stage = player.stage;
    stage.settings.optionFlags = startOptionFlags;
    stage.fitSize = win::screenSize(desktop.app);
    desktop.ui.setLanguage(stage.settings.language());
    const std::string demoFile = player.folder + demoFileName;
    // A single given file is played without a limit even where a DEMO.3DL exists; that one is
    // looked for when no file is given.
    if (player.givenFiles.size() == 1 || (player.givenFiles.empty() && win::findExisting(demoFile))) {
        prepare(player, desktop, player.givenFiles.empty() ? demoFile : player.givenFiles.front());
        player.timer.startUnlimited();
        playFile(player, desktop);
        return 0;
    }
    if (!player.givenFiles.empty()) {
        // Of 120 given files min(120, 100) = 100 are taken and the last 20 left out; of 3, all 3.
        player.files.assign(player.givenFiles.begin(),
                            player.givenFiles.begin() + std::ptrdiff_t(std::min(player.givenFiles.size(), maxListedFiles)));
    } else {
        player.files = showFiles(player.folder, maxListedFiles);
        for (std::string& name : player.files)
            name = player.folder + name;
    }
    // This must stay ahead of the cycle: with an empty list the outer loop would spin without end.
    if (player.files.empty()) {
        showNotice(desktop.host, stage.settings.language(),
                   Notice{"Weder Datei 'DEMO.3DL' noch alternative 3DL-Dateien gefunden.", "Kuvplay! Meldung",
                          "Neither file 'DEMO.3DL' nor alternative files found.", "Kuvplay! Message"});
        return 0;
    }
    for (;;) {
        for (const std::string& name : player.files) {
            prepare(player, desktop, name);
            // Started after loading, so a slow load does not use up the file's 30 seconds.
            player.timer.startAt(win::millisecondClock());
            playFile(player, desktop);
            if (player.windowClosed)
                return 0;
        }
    }
}

} // namespace kuvix::player
