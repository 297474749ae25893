// What a message box costs before it shows when its text comes from a file: an object
// name of millions of letters. "cut" is the text as the box gets it (readableText); "whole"
// lays out the text uncut, at sizes that show how that cost grows.
#include "win/application.h"
#include "win/readable_text.h"

#include <QMessageBox>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace kuvix;

win::Application& application()
{
    // Without a display the offscreen platform stands in, as in the tests.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    static int argc = 1;
    static char name[] = "bench_win_message_box";
    static char* argv[] = {name, nullptr};
    static win::Application app(argc, argv);
    return app;
}

std::string messageWithName(std::size_t letters)
{
    return "Missing ENDPLOT in object \"" + std::string(letters, 'N') + "\". Load sequence will be continued.";
}

// The box laid out as exec() lays it out before it shows.
void layOut(const std::string& text)
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    benchmark::DoNotOptimize(box.sizeHint());
}

void cut(benchmark::State& state)
{
    application();
    const std::string text = messageWithName(std::size_t(state.range(0)));
    for (auto _ : state)
        layOut(win::readableText(text));
}
BENCHMARK(cut)->Arg(2'400'000)->Unit(benchmark::kMillisecond);

void whole(benchmark::State& state)
{
    application();
    const std::string text = messageWithName(std::size_t(state.range(0)));
    for (auto _ : state)
        layOut(text);
}
BENCHMARK(whole)->Arg(24'000)->Arg(240'000)->Unit(benchmark::kMillisecond);

} // namespace
