#pragma once
// The layer's own state behind Application; only the layer's sources include this header.
#include "win/application.h"
#include "win/cursor.h"
#include "win/message.h"
#include "win/stand_in_input.h"
#include "win/window.h"

#include <QFont>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kuvix::gdi {
class GlyphCache;
}

class QApplication;
class QSocketNotifier;
class QTimer;
class QTextBrowser;
class QTranslator;

namespace kuvix::win {

class DdeServer;
class ProgramManagerServer;

// An entry of the queue: a message for a program window, or a request for one of the
// in-process DDE servers, which the layer carries out itself when it comes to the front.
struct QueuedMessage {
    enum class Target { Window, DdeExecute, DdeTerminate };
    Target target = Target::Window;
    Message message;
    DdeServer* server = nullptr;
    Window* client = nullptr;
    std::shared_ptr<const std::string> commands;
};

struct AtomEntry {
    std::string name;
    int references = 0;
};

struct ApplicationState {
    std::unique_ptr<QApplication> qtApplication; // empty when a QApplication already existed
    // No display could be opened: Qt fell back to drawing off screen, which nobody asked for.
    bool displayMissing = false;
    QFont dialogFont;
    // Loads the image format plugins while the program builds its windows (see
    // preloadImageFormats); joined before the QApplication goes.
    std::thread imageFormats;
    // Shared by every canvas of the program (see glyphCache).
    std::shared_ptr<gdi::GlyphCache> glyphs;
    std::deque<QueuedMessage> queue;
    std::vector<std::unique_ptr<Window>> windows;

    CursorShape cursor = CursorShape::Arrow;
    // How the program was started: the first show of its main window (startShowState).
    ShowState startShow = ShowState::Normal;
    std::unique_ptr<StandInInput> standIn;

    // The start of the paced loop's current turn, and how many turns waited for a refresh.
    std::chrono::steady_clock::time_point refreshDue{};
    int refreshWaits = 0;

    std::map<std::uint16_t, AtomEntry> atoms;
    std::vector<DdeServer*> ddeServers;
    std::unique_ptr<ProgramManagerServer> programManager;

    // The end the system asked for (endOnSignals): the pipe's notifier, the timer that
    // wakes a waiting loop for the next Close, when that is due and whose turn it is.
    std::unique_ptr<QSocketNotifier> endNotifier;
    std::unique_ptr<QTimer> endTimer;
    bool ending = false;
    std::chrono::steady_clock::time_point nextEndClose{};
    std::size_t endCloseTurn = 0;

    std::unique_ptr<QTextBrowser> helpViewer;
    // Qt's German texts while the language is German.
    std::unique_ptr<QTranslator> qtTranslator;
};

void enqueue(Application& app, QueuedMessage entry);
// While the program ends on a signal (endOnSignals) and nothing is queued: the next Close
// for one of its top-level windows, when one is due.
bool takeEndClose(Application& app, Message& message);
// Gives SIGTERM and SIGINT back their default action when the Application that took them
// ends.
void releaseEndSignals(Application& app);
// Drops the queued messages of a window (when it is destroyed).
void dropMessagesFor(Application& app, const Window* window);

} // namespace kuvix::win
