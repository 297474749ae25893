/*
 * Builds the common frame of the information dialogs. The caller's controls are created before the
 * shared rows, so the tab order runs from the top part through the language row to the buttons.
 * The dialog is returned still hidden, and showing it is left to the caller.
 */
#include "shell/info_dialog_frame.h"

#include "win/application.h"
#include "win/control.h"
#include "win/window.h"

#include <array>

namespace kuvix {

namespace {

constexpr int dialogWidth = 589;
constexpr int dialogHeight = 425;

using K = ControlKind;

// These rows start at y = 320, so a caller's top part has to end above that. Only the English
// button starts a group; the German one follows it directly and so belongs to the same group.
constexpr auto languageRowAndButtons = std::to_array<ControlSpec>({
    {112, K::Text, {"Sprache:", "Language:"}, 72, 326, 150, 20},
    {infoControl::english, K::RadioGroupStart, {"English", "English"}, 232, 325, 75, 20},
    {infoControl::german, K::Radio, {"Deutsch", "Deutsch"}, 392, 325, 75, 20},
    {115, K::BlackFrame, {"", ""}, 5, 320, 570, 30},
    {infoControl::print, K::PushButton, {"&Drucken", "&Print"}, 72, 360, 125, 30},
    {infoControl::close, K::DefaultButton, {"&Schließen", "&Exit"}, 392, 360, 125, 30},
});

} // namespace

win::Window* createInfoDialogFrame(win::Application& app, const std::string& caption,
                                   std::span<const ControlSpec> top, Language language)
{
    const win::Size screen = win::screenSize(app);
    win::WindowSpec spec;
    spec.caption = caption;
    // On a screen of 1024 by 768 the dialog's corner is at 217, 171.
    spec.rect = {(screen.width - dialogWidth) / 2, (screen.height - dialogHeight) / 2, dialogWidth, dialogHeight};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu | win::WindowStyle::DialogFrame;
    spec.background = gdi::Colour{192, 192, 192};
    spec.font = win::WindowFont::Dialog;
    spec.show = win::ShowState::Hidden;
    win::Window* dialog = win::createWindow(app, spec);
    createControls(dialog, top, language);
    createControls(dialog, languageRowAndButtons, language);
    const bool german = language == Language::German;
    // Both buttons are set, so one is checked and the other is not; a language other than German
    // checks English.
    win::setCheck(dialog, infoControl::german, german ? win::Check::Checked : win::Check::Unchecked);
    win::setCheck(dialog, infoControl::english, german ? win::Check::Unchecked : win::Check::Checked);
    return dialog;
}

} // namespace kuvix
