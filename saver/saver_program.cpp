/*
 * Chooses 3DL files and plays them until the saver is told to stop. runSaver settles the list,
 * loads a file with prepare, starts the timer and calls showFile, which opens the window, plays
 * the scene and closes the window. Meanwhile SaverControl notes in the shared SaverState what came
 * in after a frame, and its end test reads those notes. A key, a button or the timer ends one
 * file's show, while stopRequested also ends runSaver's loop. Loading must come before showFile,
 * since a window of its own takes its background from the loaded settings.
 */
#include "saver/saver_program.h"

#include <algorithm>

#include "core/messages.h"
#include "platform/win/application.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/file_lookup.h"
#include "platform/win/folders.h"
#include "platform/win/message_queue.h"
#include "platform/win/profile.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "player/mouse_buttons.h"
#include "player/player_program.h"
#include "player/prepare_file.h"
#include "player/show_engine.h"
#include "saver/show_folder.h"

#include <iostream>

namespace kuvix::saver {

namespace {

bool isKeyMessage(win::MessageKind kind)
{
    return kind == win::MessageKind::KeyDown || kind == win::MessageKind::Character;
}

// After every frame at most one message is taken; then the pointer is looked at. A key,
// a button or the time end the file's show at the next end test, a moved pointer or a
// closed window end the program.
class SaverControl final : public player::ShowControl {
public:
    SaverControl(SaverState& saver, const Desktop& desktop) : saver(saver), desktop(desktop) {}

    player::FrameEnd afterFrame() override
    {
        win::Message message;
        const bool taken = win::peekMessage(desktop.app, message);
        // This flag and the next are overwritten after each frame, so a key is forgotten once
        // another frame has passed.
        saver.messageTakenAfterFrame = taken;
        saver.keyTakenAfterFrame = taken && isKeyMessage(message.kind);
        // The button flag changes with mouse messages alone and keeps its value through others.
        // showOver therefore combines it with messageTakenAfterFrame, so that an old press does
        // not count after a frame without a message.
        if (taken && win::isMouseMessage(message.kind))
            saver.lastMouseMessageHadButton = player::isButtonPress(message.kind) || player::anyButtonDown(desktop.app);
        // The position itself is compared, so a move is noticed even while other messages wait in
        // the queue. The foreign mode is left out because showFile remembers no pointer for it.
        if (saver.where == SaverWindow::Own && win::getCursorPos(desktop.app) != saver.rememberedPointer)
            saver.stopRequested = true;
        // A closed window (also xscreensaver's window destroyed under the show) ends the
        // program at once, not at the end of a film's transition.
        if (taken && message.kind == win::MessageKind::Close && message.window == saver.stage.window) {
            saver.stopRequested = true;
            return player::FrameEnd::LeaveTransition;
        }
        return player::FrameEnd::Continue;
    }

    bool showOver() override
    {
        const bool input = saver.messageTakenAfterFrame &&
                           (saver.keyTakenAfterFrame || saver.lastMouseMessageHadButton);
        return input || saver.timer.over(win::millisecondClock()) || saver.stopRequested;
    }

private:
    SaverState& saver;
    const Desktop& desktop;
};

void prepare(SaverState& saver, const Desktop& desktop, const std::string& name)
{
    // Folder and name are joined without a separator, so showFolder must already be a finished
    // prefix: "/s/3D" and "demo.3dl" give "/s/3Ddemo.3dl". For files from the command line it is
    // empty and the name is used as given.
    player::loadAndPrepare(saver.stage, saver.showFolder + name, ReaderVariant::Saver, desktop.host);
    desktop.ui.setLanguage(saver.stage.settings.language());
}

} // namespace

std::string readShowFolder(const std::string& executableDir)
{
    const std::string missing = "\n"; // no folder name holds a line break
    // Used as the default, this value tells a missing entry from one that reads as empty: the
    // first leads to defaultShowFolder, the second is returned as an empty prefix.
    const std::string stored = win::getProfileString(profileSection, profileKey, missing);
    if (stored == missing)
        return defaultShowFolder(win::windowsDirectory(), executableDir).substr(0, 399);
    return stored.substr(0, 399);
}

void configureSaver(SaverState& saver, const Desktop& desktop)
{
    // The box's caption and prompt are the saver's English texts: its buttons speak the same.
    desktop.ui.setLanguage(Language::English);
    const std::string answer = win::inputBox(desktop.ui, "Kuvix!-Show Screensaver", "Input 3DL-path:", saver.showFolder);
    // An empty answer leaves the stored entry as it was. A new one goes to the profile alone;
    // saver.showFolder keeps the old folder until the entry is read again.
    if (answer.empty())
        return;
    if (!win::writeProfileString(profileSection, profileKey, answer))
        showNotice(desktop.host, saver.stage.settings.language(),
                   Notice{"Der Pfad konnte nicht in " + win::winIniPath() + " gespeichert werden.", "Fehler",
                          "The path could not be saved in " + win::winIniPath() + ".", "Error"});
}

win::Window* openSaverWindow(SaverState& saver, win::Application& app)
{
    if (saver.where == SaverWindow::Foreign) {
        win::Window* window = win::createForeignWindow(app, saver.foreignWindow);
        // The exception passes through showFile and runSaver, neither of which catches it, so no
        // further file is tried.
        if (!window)
            throw std::runtime_error("kuvsaver: the window to draw into is gone");
        return window;
    }
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = "Kuvix! Show Screen Saver presents: " + saver.currentName;
    // The small frame is what the window has besides its maximised size. On a screen 1920 wide it
    // starts at 1700 and ends at 1900, 20 short of the edge.
    spec.rect = {screen.width - 220, 60, 200, 150};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::MaximiseBox |
                 win::WindowStyle::SizingBorder;
    // Created hidden, the window is first put on top and then shown maximised, so the small frame
    // is not seen beforehand.
    spec.show = win::ShowState::Hidden;
    spec.background = saver.stage.settings.has(option::blackBackground) ? gdi::black : gdi::white;
    win::Window* window = win::createWindow(app, spec);
    win::setTopmost(window, true);
    win::showWindow(window, win::ShowState::Maximised);
    return window;
}

void showFile(SaverState& saver, const Desktop& desktop)
{
    if (saver.where == SaverWindow::Own) {
        const win::Size screen = win::screenSize(desktop.app);
        // The pointer is sent to the far corner and its position then read back, not assumed. If
        // the platform keeps it on the screen, 1920, 1080 may become 1919, 1079, and remembering
        // the requested values would look like a move after the first frame.
        win::setCursorPos(desktop.app, screen.width, screen.height);
        saver.rememberedPointer = win::getCursorPos(desktop.app);
    }
    // When the size cannot be read, fitSize keeps its last value, which is at first the screen
    // size set by runSaver.
    if (saver.where == SaverWindow::Foreign) {
        // The view is fitted to the window it is drawn in: the whole screen, or the small
        // preview of xscreensaver's settings.
        if (const auto size = win::nativeWindowSize(desktop.app, saver.foreignWindow))
            saver.stage.fitSize = *size;
    }
    // Cleared for each file, or the key or button that ended the last show could end this one too.
    // stopRequested is left alone, because runSaver's loop still has to see it.
    saver.messageTakenAfterFrame = false;
    saver.keyTakenAfterFrame = false;
    saver.lastMouseMessageHadButton = false;
    player::Stage& stage = saver.stage;
    player::resetView(stage, [&] { return openSaverWindow(saver, desktop.app); });
    SaverControl control(saver, desktop);
    player::playScene(stage, desktop.app, control);
    player::closeShowWindow(stage);
}

void runSaver(SaverState& saver, const Desktop& desktop)
{
    player::Stage& stage = saver.stage;
    stage.fitSize = win::screenSize(desktop.app);
    saver.showFolder = showFolderPrefix(saver.showFolder);
    // Files from the command line take precedence over DEMO.3DL and the folder. The list is cut at
    // maxListedFiles, and the prefix is cleared so that prepare does not put the folder before
    // their names.
    if (!saver.givenFiles.empty()) {
        saver.showFolder.clear();
        saver.files.assign(saver.givenFiles.begin(),
                           saver.givenFiles.begin() + std::ptrdiff_t(std::min(saver.givenFiles.size(), player::maxListedFiles)));
    } else if (win::findExisting(saver.showFolder + "demo.3dl")) {
        saver.currentName = "DEMO.3DL";
        prepare(saver, desktop, saver.currentName);
        // Without a time limit the show lasts until input or a stop request, and the function
        // returns after it instead of choosing another file.
        saver.timer.startUnlimited();
        showFile(saver, desktop);
        return;
    } else {
        saver.files = player::showFiles(saver.showFolder, player::maxListedFiles);
    }
    if (saver.files.empty()) {
        const Notice notice{"Weder Datei 'DEMO.3DL' noch alternative 3DL-Dateien im Pfad " + saver.showFolder +
                                " gefunden.",
                            "Kuvplay! Meldung",
                            "Neither file 'DEMO.3DL' nor alternative files in path " + saver.showFolder + " found.",
                            "Kuvplay! Message"};
        if (saver.where == SaverWindow::Own) {
            showNotice(desktop.host, stage.settings.language(), notice);
            return;
        }
        // Under xscreensaver a box would open behind the saver: the notice goes to the
        // error output, and the screen shows the start object until the saver is ended.
        std::cerr << "kuvsaver: " << notice.text(stage.settings.language()) << '\n';
        player::prepareStartObject(stage);
        saver.timer.startUnlimited();
        showFile(saver, desktop);
        return;
    }
    // Both bounds belong to the range, so three files give k from 1 to 3 and the index k - 1 from
    // 0 to 2. An empty list has returned above; it would make the range invalid. Draws are
    // independent, so the same file may come twice in a row.
    std::uniform_int_distribution<std::size_t> choice(1, saver.files.size());
    while (!saver.stopRequested) {
        const std::size_t k = choice(saver.random);
        saver.currentName = saver.files[k - 1];
        prepare(saver, desktop, saver.currentName);
        // The clock is read after loading, so a file that loads slowly does not lose show time.
        saver.timer.startAt(win::millisecondClock());
        showFile(saver, desktop);
    }
}

} // namespace kuvix::saver
