#include "platform/win/application.h"

#include "platform/gdi/glyph_cache.h"
#include "platform/win/application_state.h"
#include "platform/win/help_viewer.h"
#include "platform/win/platform_choice.h"
#include "platform/win/progman_server.h"
#include "platform/win/start_show.h"
#include "platform/win/window_state.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

namespace kuvix::win {

Application::Application(int& argc, char** argv) : state(std::make_unique<ApplicationState>())
{
    takeStartShowState(*this);
    if (!QApplication::instance()) {
        // The choice is handed to Qt for its start alone: programs launched later (the
        // editor of the text, the paint program) keep the session's own platform.
        const std::optional<std::string> platform = chosenPlatform(sessionDisplays());
        if (platform)
            qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
        state->qtApplication = std::make_unique<QApplication>(argc, argv);
        if (platform)
            qunsetenv("QT_QPA_PLATFORM");
    }
    // The programs decide themselves when they end; closing a window is only a message.
    QApplication::setQuitOnLastWindowClosed(false);
    // One look on every desktop, so that the documented pixel layouts come out the same.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    // Qt has loaded the process's font configuration, or will: the canvases share it.
    state->glyphs = std::make_shared<gdi::GlyphCache>(gdi::FontSetup::Process);
    state->dialogFont = QFont(QStringLiteral("Arial"));
    state->dialogFont.setPixelSize(13);
    state->programManager = std::make_unique<ProgramManagerServer>();
    registerDdeServer(*this, *state->programManager);
}

Application::~Application()
{
    // Top-level windows first; destroying a window takes its children along.
    while (!state->windows.empty()) {
        Window* topmost = state->windows.back().get();
        while (topmost->parent) {
            topmost = topmost->parent;
        }
        destroyWindow(topmost);
    }
    state->helpViewer.reset();
    releaseEndSignals(*this);
    unregisterDdeServer(*this, *state->programManager);
    state->programManager.reset();
    state->queue.clear();
    if (state->qtTranslator) {
        QCoreApplication::removeTranslator(state->qtTranslator.get());
        state->qtTranslator.reset();
    }
    state->qtApplication.reset();
}

Size screenSize(const Application&)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return {640, 480};
    }
    const QRect geometry = screen->geometry();
    return {geometry.width(), geometry.height()};
}

bool headless(const Application&)
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void enqueue(Application& app, QueuedMessage entry)
{
    const Message& message = entry.message;
    const bool input = isMouseMessage(message.kind) || message.kind == MessageKind::KeyDown ||
                       message.kind == MessageKind::KeyUp || message.kind == MessageKind::Character ||
                       message.kind == MessageKind::SystemKeyDown || message.kind == MessageKind::SystemKeyUp ||
                       message.kind == MessageKind::Close;
    if (input && message.window && message.window->foreign) {
        return; // the foreign window's owner takes the person's input, not we
    }
    app.state->queue.push_back(std::move(entry));
}

void dropMessagesFor(Application& app, const Window* window)
{
    auto& queue = app.state->queue;
    std::erase_if(queue, [window](const QueuedMessage& entry) {
        // Either pointer is enough to drop an entry; a null window would match entries with either
        // one unset.
        return entry.message.window == window || entry.client == window;
    });
}

const std::shared_ptr<gdi::GlyphCache>& glyphCache(const Application& app)
{
    return app.state->glyphs;
}

} // namespace kuvix::win
