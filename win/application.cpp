#include "win/application.h"

#include "platform/gdi/glyph_cache.h"
#include "win/application_state.h"
#include "win/help_viewer.h"
#include "win/image_format_preload.h"
#include "win/platform_choice.h"
#include "win/progman_server.h"
#include "win/start_show.h"
#include "win/window_state.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kuvix::win {

namespace {

bool namesOffscreen(const std::string& platforms)
{
    return platforms.find("offscreen") != std::string::npos || platforms.find("minimal") != std::string::npos;
}

// The platforms Qt tries, in order: the one the user asked for, else the one chosen for
// the session (X11 wherever it runs, also beside Wayland), and drawing off screen last, so
// that a missing display ends in a message instead of Qt aborting. Programs launched later
// (the editor of the text, the paint program) keep the session's own platform: the choice
// is handed to Qt for its start alone.
std::string platformsWithFallback(const std::optional<std::string>& asked)
{
    if (asked && !asked->empty())
        return *asked + ";offscreen";
    const SessionDisplays session = sessionDisplays();
    if (const std::optional<std::string> platform = chosenPlatform(session))
        return *platform + ";offscreen";
    if (session.wayland && !session.x11)
        return "wayland;xcb;offscreen";
    return "xcb;offscreen";
}

// What Qt says while it looks for a display, held back: when a display opens, it is passed
// on; when none does, the program's one line says it all.
std::vector<std::pair<QtMsgType, std::string>> heldMessages;
QtMessageHandler previousHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    heldMessages.emplace_back(type, text.toStdString());
}

// The error output of the libraries below Qt (the Wayland client writes its own lines),
// held in a file while Qt looks for a display, and given back afterwards.
class HeldErrorOutput {
public:
    HeldErrorOutput() : file(std::tmpfile())
    {
        std::fflush(stderr);
        saved = file ? ::dup(2) : -1;
        if (saved >= 0)
            ::dup2(::fileno(file), 2);
    }
    ~HeldErrorOutput()
    {
        release(false);
        if (file)
            std::fclose(file);
    }
    HeldErrorOutput(const HeldErrorOutput&) = delete;
    HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;

    // Puts the error output back; what was written meanwhile is passed on when asked.
    void release(bool passOn)
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        saved = -1;
        if (!passOn)
            return;
        std::rewind(file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            std::fwrite(buffer, 1, n, stderr);
        std::fflush(stderr);
    }

private:
    std::FILE* file = nullptr;
    int saved = -1;
};

} // namespace

Application::Application(int& argc, char** argv) : state(std::make_unique<ApplicationState>())
{
    takeStartShowState(*this);
    if (!QApplication::instance()) {
        const char* value = std::getenv("QT_QPA_PLATFORM");
        const std::optional<std::string> asked = value ? std::optional<std::string>(value) : std::nullopt;
        if (asked && namesOffscreen(*asked)) {
            state->qtApplication = std::make_unique<QApplication>(argc, argv);
        } else {
            ::setenv("QT_QPA_PLATFORM", platformsWithFallback(asked).c_str(), 1);
            heldMessages.clear();
            HeldErrorOutput heldOutput;
            previousHandler = qInstallMessageHandler(holdMessage);
            state->qtApplication = std::make_unique<QApplication>(argc, argv);
            qInstallMessageHandler(previousHandler);
            heldOutput.release(!namesOffscreen(QGuiApplication::platformName().toStdString()));
            // Programs started from here choose their own platform.
            if (asked)
                ::setenv("QT_QPA_PLATFORM", asked->c_str(), 1);
            else
                ::unsetenv("QT_QPA_PLATFORM");
            state->displayMissing = namesOffscreen(QGuiApplication::platformName().toStdString());
            if (!state->displayMissing) {
                const QMessageLogContext context;
                for (const auto& [type, text] : heldMessages)
                    qt_message_output(type, context, QString::fromStdString(text));
            }
            heldMessages.clear();
        }
    }
    // The programs decide themselves when they end; closing a window is only a message.
    QApplication::setQuitOnLastWindowClosed(false);
    // One look on every desktop, so that the documented pixel layouts come out the same.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    if (!state->displayMissing && !headless(*this))
        state->imageFormats = preloadImageFormats();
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
    if (state->imageFormats.joinable())
        state->imageFormats.join();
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

bool displayMissing(const Application& app)
{
    return app.state->displayMissing;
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
        return entry.message.window == window || entry.client == window;
    });
}

const std::shared_ptr<gdi::GlyphCache>& glyphCache(const Application& app)
{
    return app.state->glyphs;
}

} // namespace kuvix::win
