#include "platform/win/message_queue.h"

#include "platform/win/application_state.h"
#include "platform/win/dde.h"
#include "platform/win/window_state.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>

namespace kuvix::win {

namespace {

// What a loop drew on window surfaces during its turn becomes visible before it looks
// for the next message. A waiting loop (the editor's) may draw through a canvas it kept
// from earlier turns, so before waiting every surface that was ever drawn on directly is
// shown; a polling loop shows the surfaces it asked for during the turn, and so does not
// repaint idle windows on every turn.
enum class Turn { Polling, Waiting };

void showDrawnSurfaces(ApplicationState& state, Turn turn)
{
    for (const auto& window : state.windows) {
        if (window->surfaceDrawn || (turn == Turn::Waiting && window->drawsDirectly)) {
            window->surfaceDrawn = false;
            window->surface->update();
        }
    }
}

void processDesktopEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Takes the first message that is for the program, carrying out DDE requests for the
// in-process servers and window procedures on the way. When the queue is empty, one step
// of the input that stands in for the person in front of the program runs.
bool takeMessage(Application& app, Message& message)
{
    ApplicationState& state = *app.state;
    bool stepTaken = false;
    for (;;) {
        if (state.queue.empty()) {
            QueuedMessage close;
            if (takeEndClose(app, close.message)) {
                // Past enqueue, which keeps Close from a foreign window: the end is asked
                // of this program, also of a window it draws into for another.
                state.queue.push_back(std::move(close));
                continue;
            }
            if (stepTaken || !state.standIn || !state.standIn->takeStep()) {
                return false;
            }
            stepTaken = true;
            processDesktopEvents();
            continue;
        }
        QueuedMessage entry = std::move(state.queue.front());
        state.queue.pop_front();
        if (entry.target != QueuedMessage::Target::Window) {
            carryOutDdeRequest(app, entry);
            continue;
        }
        Message taken = entry.message;
        if (taken.window && taken.window->procedure) {
            // A copy, so that a procedure may replace itself while it runs.
            WindowProcedure procedure = taken.window->procedure;
            if (procedure(taken) == Disposition::Handled) {
                continue;
            }
        }
        message = taken;
        return true;
    }
}

} // namespace

bool peekMessage(Application& app, Message& message)
{
    followForeignWindows(app);
    showDrawnSurfaces(*app.state, Turn::Polling);
    processDesktopEvents();
    return takeMessage(app, message);
}

void getMessage(Application& app, Message& message)
{
    for (;;) {
        showDrawnSurfaces(*app.state, Turn::Waiting);
        processDesktopEvents();
        if (takeMessage(app, message)) {
            return;
        }
        if (StandInInput* standIn = app.state->standIn.get()) {
            if (!standIn->stepsLeft() && app.state->queue.empty()) {
                if (app.state->ending) {
                    // The next Close comes with the end's timer, not from the stand-in.
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                } else {
                    standIn->waitWithoutInput();
                }
            }
            continue;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool waitMessageFor(Application& app, Message& message, std::uint32_t milliseconds)
{
    if (peekMessage(app, message))
        return true;
    if (app.state->standIn)
        return false;
    // The timer wakes the wait when no event of the desktop does; it is set again for what
    // is left after every event, so that a wait never outlasts its deadline unwoken.
    const QDeadlineTimer deadline(std::chrono::milliseconds{milliseconds}, Qt::PreciseTimer);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        wake.start(std::chrono::milliseconds{left});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (peekMessage(app, message))
            return true;
    }
}

void postMessage(Application& app, const Message& message)
{
    QueuedMessage entry;
    entry.message = message;
    enqueue(app, std::move(entry));
}

bool messagePending(const Application& app)
{
    return !app.state->queue.empty();
}

int discardPendingMessages(Application& app, int most)
{
    processDesktopEvents();
    std::deque<QueuedMessage>& queue = app.state->queue;
    std::deque<QueuedMessage> kept;
    int dropped = 0;
    for (QueuedMessage& entry : queue) {
        if (dropped < most && entry.target == QueuedMessage::Target::Window) {
            ++dropped;
        } else {
            kept.push_back(std::move(entry));
        }
    }
    queue = std::move(kept);
    return dropped;
}

} // namespace kuvix::win
