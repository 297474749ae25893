/*
 * Runs a modal dialog with its own message loop for tuning four eye colours, two for each
 * background. The colours are copied out of the settings into an array which the buttons paint
 * from and the clicks edit, and they go back into the settings after the loop. The panel stays
 * disabled meanwhile, and tuneGlasses returns only when the dialog has been closed.
 */
#include "viewer/tune_glasses.h"

#include "platform/gdi/canvas.h"
#include "win/application.h"
#include "win/control.h"
#include "win/keys.h"
#include "win/message_queue.h"
#include "win/window.h"
#include "core/settings/language.h"
#include "shell/control_table.h"
#include "viewer/page_commands.h"

#include <array>

namespace kuvix::viewer {

namespace {

using K = ControlKind;

// The colour buttons 104 to 107 are owner-drawn: each shows its colour inside a black outline.
constexpr auto controls = std::to_array<ControlSpec>({
    {100, K::RightText, {"Hintergrund weiß:", "Background white:"}, 10, 35, 140, 25},
    {101, K::RightText, {"Hintergrund schwarz:", "Background black:"}, 10, 65, 140, 25},
    {102, K::CentredText, {"Linkes Auge", "Left eye"}, 155, 5, 105, 25},
    {103, K::CentredText, {"Rechtes Auge", "Right eye"}, 260, 5, 105, 25},
    {tuning::whiteLeft, K::OwnerDrawnButton, {"", ""}, 155, 30, 105, 30},
    {tuning::whiteLeft + 1, K::OwnerDrawnButton, {"", ""}, 260, 30, 105, 30},
    {tuning::whiteLeft + 2, K::OwnerDrawnButton, {"", ""}, 155, 60, 105, 30},
    {tuning::whiteLeft + 3, K::OwnerDrawnButton, {"", ""}, 260, 60, 105, 30},
});

} // namespace

void tuneGlasses(Program& program)
{
    win::Application& app = program.desktop->app;
    const Language language = program.settings.language();
    const bool redBlue = program.settings.has(option::redBlue);
    // Both references are bound once to the pairs of the glasses in use, so the write-back at the
    // end reaches the same pairs the copy came from.
    EyeColours& onWhite = redBlue ? program.settings.redBlueOnWhite : program.settings.redGreenOnWhite;
    EyeColours& onBlack = redBlue ? program.settings.redBlueOnBlack : program.settings.redGreenOnBlack;
    // The order of the buttons 104 to 107.
    std::array<Colour, 4> copy{onWhite.left, onWhite.right, onBlack.left, onBlack.right};

    constexpr int width = 385;
    constexpr int height = 128;
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = std::string((redBlue ? Bilingual{"Rot/Blau abstimmen", "Tune red/blue"}
                                        : Bilingual{"Rot/Grün abstimmen", "Tune red/green"})
                                   .in(language));
    // Centred on the screen with integer division: a width of 1024 gives (1024 - 385) / 2 = 319.
    spec.rect = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    win::Window* dialog = win::createWindow(app, spec);

    createControls(dialog, controls, language);
    for (int i = 0; i < 4; ++i) {
        // The paint callback holds copy by reference, so a repaint shows the latest colour, and i
        // by value, so each button keeps its own index. The window must therefore be destroyed
        // before copy goes out of scope.
        const int id = tuning::whiteLeft + i;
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
        // Messages for other windows are taken from the queue and dropped while the dialog is
        // open.
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close || win::isEscape(message))
            break; // Escape closes it as its system menu does
        // The range check also guards the array index below: 106 gives copy[2], the left eye on
        // black, while the labels 100 to 103 fall outside.
        if (message.kind == win::MessageKind::Command && message.id >= tuning::whiteLeft &&
            message.id <= tuning::blackRight) {
            chooseColour(program, copy[std::size_t(message.id - tuning::whiteLeft)]);
            // The button paints only from copy, so it needs a repaint to show a newly chosen
            // colour.
            win::invalidateControl(dialog, message.id);
        }
    }
    // Cleared before the window is destroyed, so that the panel state does not keep a pointer to a
    // dead window.
    program.panel.dialog = nullptr;
    win::enableWindow(panel, win::Availability::Enabled);
    win::destroyWindow(dialog);
    // Reached by Close and Escape alike, so neither discards the changes. The indexes must match
    // the order in which copy was filled.
    onWhite = {copy[0], copy[1]};
    onBlack = {copy[2], copy[3]};
}

} // namespace kuvix::viewer
