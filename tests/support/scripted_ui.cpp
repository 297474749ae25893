/*
 * Stands in for a person at the program's dialogs: a test queues answers beforehand, and each
 * dialog the program opens takes the next one. Every dialog method fills in a ShownDialog and
 * hands it to next, which records it and removes the front answer if its type fits. The two queues
 * grow independently, so a test can read the records while answers are still waiting. A script
 * that does not fit the program ends in a ScriptError, not in a made-up answer.
 */
#include "tests/support/scripted_ui.h"

namespace kuvix::win {

namespace {

const char* kindName(ShownDialog::Kind kind)
{
    switch (kind) {
    case ShownDialog::Kind::MessageBox: return "message box";
    case ShownDialog::Kind::InputBox: return "input box";
    case ShownDialog::Kind::OpenFile: return "open-file dialog";
    case ShownDialog::Kind::SaveFile: return "save-file dialog";
    case ShownDialog::Kind::Colour: return "colour dialog";
    case ShownDialog::Kind::PopupMenu: return "pop-up menu";
    }
    return "dialog";
}

// Gives the labels in the order OK or Yes first, then No or Cancel; with YesNo the result holds
// the Yes text at 0 and the No text at 1.
std::vector<std::string> buttonTextsOf(Buttons buttons, Language language)
{
    switch (buttons) {
    case Buttons::Ok: return {std::string(buttonText(Answer::Ok, language))};
    case Buttons::YesNo: return {std::string(buttonText(Answer::Yes, language)), std::string(buttonText(Answer::No, language))};
    case Buttons::OkCancel:
        return {std::string(buttonText(Answer::Ok, language)), std::string(buttonText(Answer::Cancel, language))};
    }
    return {};
}

} // namespace

ScriptedUi& ScriptedUi::answerMessageBox(Answer answer)
{
    answers.push_back(MessageBoxAnswer{answer});
    return *this;
}

ScriptedUi& ScriptedUi::answerInputBox(std::string text)
{
    answers.push_back(InputAnswer{std::move(text)});
    return *this;
}

ScriptedUi& ScriptedUi::answerFileDialog(std::string name)
{
    answers.push_back(FileAnswer{std::move(name)});
    return *this;
}

ScriptedUi& ScriptedUi::answerColour(std::optional<gdi::Colour> colour)
{
    answers.push_back(ColourAnswer{colour});
    return *this;
}

ScriptedUi& ScriptedUi::answerPopupMenu(std::optional<int> item)
{
    answers.push_back(PopupAnswer{item});
    return *this;
}

// The record is made before the script is checked, so a dialog that ends in a ScriptError is still
// the last entry of shown().
template <typename Expected>
Expected ScriptedUi::next(const ShownDialog& dialog)
{
    shownDialogs.push_back(dialog);
    const std::string what = std::string(kindName(dialog.kind)) + " \"" + dialog.title + "\" (" + dialog.text + ")";
    if (answers.empty()) {
        throw ScriptError("the script has no answer for the " + what);
    }
    // get_if gives null when the front answer has another type. That answer then stays in the
    // queue: with a FileAnswer in front, a message box throws and the FileAnswer is still next.
    auto* answer = std::get_if<Expected>(&answers.front());
    if (!answer) {
        throw ScriptError("the script's next answer is not for the " + what);
    }
    // The value must be moved out before pop_front, which destroys the element that answer points
    // to.
    Expected taken = std::move(*answer);
    answers.pop_front();
    return taken;
}

Answer ScriptedUi::messageBoxInFront(std::string_view text, std::string_view title)
{
    const Answer answer = messageBox(text, title, Buttons::Ok);
    // next stored a copy of the dialog, so the flag has to be set on the stored record. It is the
    // last one because messageBox has just added it; if messageBox throws, the flag stays false.
    shownDialogs.back().inFront = true;
    return answer;
}

Answer ScriptedUi::messageBox(std::string_view text, std::string_view title, Buttons buttons)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::MessageBox;
    dialog.title = title;
    dialog.text = text;
    dialog.buttons = buttons;
    dialog.buttonTexts = buttonTextsOf(buttons, language());
    dialog.language = language();
    const Answer answer = next<MessageBoxAnswer>(dialog).answer;
    // An answer must belong to a button that the box has: Cancel for a YesNo box throws. By then
    // the dialog is recorded and the answer is used up.
    const bool fits = (buttons == Buttons::Ok && answer == Answer::Ok) ||
                      (buttons == Buttons::YesNo && (answer == Answer::Yes || answer == Answer::No)) ||
                      (buttons == Buttons::OkCancel && (answer == Answer::Ok || answer == Answer::Cancel));
    if (!fits) {
        throw ScriptError("the scripted answer is not one of the buttons of the message box \"" + dialog.title + "\"");
    }
    return answer;
}

std::string ScriptedUi::inputBox(std::string_view title, std::string_view prompt, std::string_view initial)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::InputBox;
    dialog.title = title;
    dialog.text = prompt;
    dialog.initial = initial;
    dialog.buttonTexts = buttonTextsOf(Buttons::OkCancel, language());
    dialog.language = language();
    return next<InputAnswer>(dialog).text;
}

std::string ScriptedUi::openFileName(const FileDialogRequest& request)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::OpenFile;
    dialog.title = request.title;
    dialog.initial = request.proposedName;
    dialog.filters = request.filters;
    dialog.mustExist = request.mustExist;
    dialog.language = language();
    return next<FileAnswer>(dialog).name;
}

std::string ScriptedUi::saveFileName(const FileDialogRequest& request)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::SaveFile;
    dialog.title = request.title;
    dialog.initial = request.proposedName;
    dialog.filters = request.filters;
    dialog.overwriteQuestion = request.overwriteQuestion;
    dialog.language = language();
    return next<FileAnswer>(dialog).name;
}

std::optional<gdi::Colour> ScriptedUi::chooseColour(gdi::Colour initial)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::Colour;
    dialog.initialColour = initial;
    dialog.language = language();
    // This dialog has neither title nor text, so a script error names it as: colour dialog "" ().
    return next<ColourAnswer>(dialog).colour;
}

std::optional<int> ScriptedUi::trackPopupMenu(std::string_view items, Point screenPosition)
{
    ShownDialog dialog;
    dialog.kind = ShownDialog::Kind::PopupMenu;
    dialog.text = items;
    dialog.position = screenPosition;
    dialog.language = language();
    const std::optional<int> item = next<PopupAnswer>(dialog).item;
    if (item) {
        const std::vector<PopupItem> entries = popupItems(items);
        // The scripted number is a zero-based index into all the entries of popupItems, including
        // those that cannot be chosen. With three entries, 0 to 2 are in range and 3 throws, as
        // does the index of an entry of another kind.
        if (*item < 0 || *item >= int(entries.size()) || entries[std::size_t(*item)].kind != PopupItem::Kind::Item) {
            throw ScriptError("the scripted pop-up item " + std::to_string(*item) + " cannot be chosen in \"" +
                              dialog.text + "\"");
        }
    }
    return item;
}

} // namespace kuvix::win
