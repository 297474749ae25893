#include "win/end_signals.h"

#include "win/application_state.h"
#include "win/window_state.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kuvix::win {

namespace {

// A signal handler can reach nothing but what is global. These belong to the one
// Application that asked for them; the handler only writes into the pipe.
int signalPipe[2] = {-1, -1};
std::atomic<int> signalsTaken{0};

// The default action of the signal, as if the program had never asked for its own.
void endAtOnce(int signalNumber)
{
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signalNumber, &defaultAction, nullptr);
    raise(signalNumber);
}

void noteSignal(int signalNumber)
{
    // A second signal is the impatient request: the program ends now.
    if (signalsTaken.fetch_add(1) > 0) {
        endAtOnce(signalNumber);
        return;
    }
    const int savedError = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = savedError;
}

// The desktop's own modal dialogs and pop-ups run loops of their own; they are cancelled,
// so that the program's loop gets to its next message.
void cancelDesktopDialogs()
{
    for (int round = 0; round < 10; ++round) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            continue;
        }
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
            continue;
        }
        break;
    }
}

void beginEnd(Application& app, int signalNumber)
{
    ApplicationState& state = *app.state;
    if (state.ending)
        return;
    state.ending = true;
    state.nextEndClose = std::chrono::steady_clock::now();
    state.endTimer = std::make_unique<QTimer>();
    state.endTimer->setInterval(closeInterval);
    // The timer only wakes a loop that waits for input; the Close is made by the queue.
    QObject::connect(state.endTimer.get(), &QTimer::timeout, [] {});
    state.endTimer->start();
    QTimer::singleShot(giveUpAfter, state.endTimer.get(), [signalNumber] { endAtOnce(signalNumber); });
    cancelDesktopDialogs();
}

} // namespace

void endOnSignals(Application& app)
{
    ApplicationState& state = *app.state;
    if (state.endNotifier)
        return;
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without a pipe the signals keep their default action
    // What a signal wrote for an Application before this one is no request to this one.
    for (unsigned char stale = 0; read(signalPipe[0], &stale, 1) == 1;) {
    }
    state.endNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(state.endNotifier.get(), &QSocketNotifier::activated, [&app] {
        unsigned char byte = 0;
        int signalNumber = 0;
        while (read(signalPipe[0], &byte, 1) == 1)
            signalNumber = byte;
        if (signalNumber != 0)
            beginEnd(app, signalNumber);
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void releaseEndSignals(Application& app)
{
    ApplicationState& state = *app.state;
    if (!state.endNotifier)
        return;
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGTERM, &defaultAction, nullptr);
    sigaction(SIGINT, &defaultAction, nullptr);
    state.endTimer.reset();
    state.endNotifier.reset();
    signalsTaken = 0;
}

bool endRequested(const Application& app)
{
    return app.state->ending;
}

bool takeEndClose(Application& app, Message& message)
{
    ApplicationState& state = *app.state;
    if (!state.ending || !state.queue.empty())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < state.nextEndClose)
        return false;
    std::vector<Window*> topLevel;
    for (auto it = state.windows.rbegin(); it != state.windows.rend(); ++it)
        if ((*it)->kind == WindowKind::TopLevel)
            topLevel.push_back(it->get());
    if (topLevel.empty())
        return false;
    state.nextEndClose = now + closeInterval;
    message = Message{};
    message.window = topLevel[state.endCloseTurn++ % topLevel.size()];
    message.kind = MessageKind::Close;
    return true;
}

} // namespace kuvix::win
