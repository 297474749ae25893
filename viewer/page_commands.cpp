/*
 * Turns notifications from the page controls into changes of the settings, the view or the scene.
 * pageCommand tries the id as a radio button, then as one of five push buttons, and treats what is
 * left as an edit field whose text goes to applyFieldText. Since a panel refresh also writes into
 * those fields, the notifications it causes are counted in pendingEchoes and swallowed here. The
 * input boxes keep the panel disabled while they wait.
 */
#include "viewer/page_commands.h"

#include "core/text/number_format.h"
#include "core/text/number_reading.h"
#include "win/control.h"
#include "win/message.h"
#include "win/ui.h"
#include "win/window.h"
#include "core/settings/language.h"
#include "viewer/control_panel.h"
#include "viewer/page_values.h"
#include "viewer/tune_glasses.h"

#include <algorithm>

namespace kuvix::viewer {

namespace {

constexpr int linePalette = 233;
constexpr int highlightPalette = 315;
constexpr int tuneGlassesButton = 401;
constexpr int tuneShadingButton = 440;
constexpr int textSizeButton = 444;

// Whether a field's change only reports a text a refresh wrote there.
bool echoOfRefresh(Program& program, int id, const std::string& text)
{
    // An entry holds the text a refresh wrote into a field and how many change notifications for
    // it are still expected.
    auto& echoes = program.panel.pendingEchoes;
    const auto entry = echoes.find(id);
    if (entry == echoes.end())
        return false;
    // Another text means the field has been edited since, so the entry goes with whatever count it
    // had left and the edit is applied.
    if (entry->second.text != text) {
        echoes.erase(entry);
        return false;
    }
    // With pending at 2, two matching changes are swallowed and a third is applied as input.
    if (--entry->second.pending == 0)
        echoes.erase(entry);
    return true;
}

// Runs an input box with the panel disabled, as every dialog of the panel does.
std::string askPanel(Program& program, Bilingual title, Bilingual prompt, std::string_view initial)
{
    const Language language = program.settings.language();
    win::Window* panel = program.panel.window;
    win::enableWindow(panel, win::Availability::Disabled);
    std::string answer = win::inputBox(program.desktop->ui, title.in(language), prompt.in(language), initial);
    win::enableWindow(panel, win::Availability::Enabled);
    return answer;
}

} // namespace

void chooseColour(Program& program, Colour& colour)
{
    if (const std::optional<gdi::Colour> chosen = program.desktop->ui.chooseColour(colour))
        colour = *chosen;
}

void shadingInput(Program& program)
{
    const std::string answer = askPanel(
        program, {"Schatten abstimmen", "Tune shading"},
        {"Schattenwurf eingeben (Minimum 1 [hell/wenig Schatten] bis Maximum +Unendlich [dunkel/viel Schatten], "
         "Standard=300):",
         "Enter shading factor (minimum 1 [bright/low shading] to maximum +x [dark/high shading], Standard=300)"},
        formatNumber(program.view.shadeFactor));
    program.view.shadeFactor = readNumber(answer);
}

void textSizeInput(Program& program)
{
    const std::string answer =
        askPanel(program, {"Textgröße ändern", "Size text"},
                 {"Bitte geben Sie die Textgröße an (Minimum 0.01 [klein] bis Maximum +x [groß], Standard=1)",
                  "Enter text size factor (minimum 0.01 [small] to maximum +x [big], Standard=1)"},
                 formatNumber(program.view.textSizeFactor));
    // Zero and negative answers end at 0.01, which keeps the factor positive.
    program.view.textSizeFactor = std::max(readNumber(answer), 0.01);
}

void pageCommand(Program& program, const win::Message& message)
{
    win::Window* panel = program.panel.window;
    const int id = message.id;
    if (const RadioPair* pair = radioPairOf(id)) {
        // The state is read from the setter button, whichever of the two sent the notification, so
        // both give the same result.
        applyRadio(program.settings, *pair, win::isChecked(panel, pair->setter));
        return;
    }
    switch (id) {
    case linePalette:
        chooseColour(program, currentLineColour(program.settings));
        panelRefresh(program);
        return;
    case highlightPalette:
        chooseColour(program, program.settings.highlightColour);
        panelRefresh(program);
        return;
    case tuneGlassesButton:
        tuneGlasses(program);
        panelRefresh(program);
        return;
    case tuneShadingButton: shadingInput(program); return;
    case textSizeButton: textSizeInput(program); return;
    default: break;
    }
    const std::string text = win::controlText(panel, id);
    // Without this test a refresh would feed its own rounded text back: a shift of 12.7 is shown
    // as 12 and would then be stored as 12.
    if (message.notification == win::Notification::Change && echoOfRefresh(program, id, text))
        return;
    const win::Size client = win::clientSize(panel);
    applyFieldText(program, id, text, client.width, client.height);
}

} // namespace kuvix::viewer
