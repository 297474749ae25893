#include "viewer/tune_glasses.h"

#include "platform/gdi/canvas.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/keys.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "shell/bilingual.h"
#include "viewer/page_commands.h"

#include <array>

namespace kuvix::viewer {

namespace {

std::string_view titlePart(std::string_view both, Language language)
{
    const std::size_t bar = both.find('|');
    return language == Language::German ? both.substr(0, bar) : both.substr(bar + 1);
}

} // namespace

void tuneGlasses(Program& program)
{
    win::Application& app = program.desktop->app;
    const Language language = program.settings.language();
    const bool redBlue = program.settings.has(option::redBlue);
    EyeColours& onWhite = redBlue ? program.settings.redBlueOnWhite : program.settings.redGreenOnWhite;
    EyeColours& onBlack = redBlue ? program.settings.redBlueOnBlack : program.settings.redGreenOnBlack;
    // The order of the buttons 104 to 107.
    std::array<Colour, 4> copy{onWhite.left, onWhite.right, onBlack.left, onBlack.right};

    constexpr int width = 385;
    constexpr int height = 128;
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = std::string(titlePart(redBlue ? "Rot/Blau abstimmen|Tune red/blue" : "Rot/Grün abstimmen|Tune red/green",
                                         language));
    spec.rect = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    win::Window* dialog = win::createWindow(app, spec);

    auto text = [&](int id, win::ControlStyle style, Bilingual words, win::Rect rect) {
        win::createControl(dialog, win::ControlKind::StaticText, id, words.in(language), rect, style);
    };
    text(100, win::ControlStyle::AlignRight, {"Hintergrund weiß:", "Background white:"}, {10, 35, 140, 25});
    text(101, win::ControlStyle::AlignRight, {"Hintergrund schwarz:", "Background black:"}, {10, 65, 140, 25});
    text(102, win::ControlStyle::AlignCentre, {"Linkes Auge", "Left eye"}, {155, 5, 105, 25});
    text(103, win::ControlStyle::AlignCentre, {"Rechtes Auge", "Right eye"}, {260, 5, 105, 25});
    const std::array<win::Rect, 4> buttons{{{155, 30, 105, 30}, {260, 30, 105, 30}, {155, 60, 105, 30}, {260, 60, 105, 30}}};
    for (int i = 0; i < 4; ++i) {
        const int id = tuning::whiteLeft + i;
        win::createControl(dialog, win::ControlKind::OwnerDrawButton, id, "", buttons[std::size_t(i)]);
        // The buttons carry no text: each shows its colour inside a black outline.
        win::setOwnerDraw(dialog, id, [&copy, i](const win::DrawItem& item) {
            gdi::Canvas& canvas = *item.surface;
            canvas.setPen(gdi::PenStyle::Solid, 1);
            canvas.setForeground(gdi::black);
            canvas.setSolidBrush(copy[std::size_t(i)]);
            canvas.rectangle(0, 0, item.size.width, item.size.height);
        });
    }

    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    win::showWindow(dialog, win::ShowState::Normal);
    program.panel.dialog = dialog;
    for (;;) {
        win::Message message;
        win::getMessage(app, message);
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close || win::isEscape(message))
            break; // Escape closes it as its system menu does
        if (message.kind == win::MessageKind::Command && message.id >= tuning::whiteLeft &&
            message.id <= tuning::blackRight) {
            chooseColour(program, copy[std::size_t(message.id - tuning::whiteLeft)]);
            win::invalidateControl(dialog, message.id);
        }
    }
    program.panel.dialog = nullptr;
    win::enableWindow(panel, win::Availability::Enabled);
    win::destroyWindow(dialog);
    onWhite = {copy[0], copy[1]};
    onBlack = {copy[2], copy[3]};
}

} // namespace kuvix::viewer
