#pragma once
#include "platform/win/ui.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kuvix::win {

// What a dialog showed, as a ScriptedUi recorded it.
struct ShownDialog {
    enum class Kind { MessageBox, InputBox, OpenFile, SaveFile, Colour, PopupMenu };
    Kind kind = Kind::MessageBox;
    std::string title;
    std::string text;             // message text, input prompt, or the pop-up's items
    Buttons buttons = Buttons::Ok;
    std::vector<std::string> buttonTexts; // in the Ui's language
    std::string initial;          // input box prefill, proposed file name
    std::vector<FileFilter> filters;
    MustExist mustExist = MustExist::No;
    OverwriteQuestion overwriteQuestion = OverwriteQuestion::Ask;
    gdi::Colour initialColour{};
    Point position{};
    Language language = Language::English;
    bool inFront = false; // a message box that stands in front of every window
};

// Thrown when the program shows a dialog the script has no answer for, or not the kind of
// answer the script holds next.
class ScriptError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A Ui that answers from a script, in order, and records every dialog it was asked to show.
class ScriptedUi final : public Ui {
public:
    ScriptedUi& answerMessageBox(Answer answer);
    ScriptedUi& answerInputBox(std::string text); // "" is Cancel
    ScriptedUi& answerFileDialog(std::string name); // "" is Cancel
    ScriptedUi& answerColour(std::optional<gdi::Colour> colour); // none is Cancel
    ScriptedUi& answerPopupMenu(std::optional<int> item);         // none closes without a choice

    const std::vector<ShownDialog>& shown() const { return shownDialogs; }
    bool scriptFinished() const { return answers.empty(); }

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override;
    Answer messageBoxInFront(std::string_view text, std::string_view title) override;
    std::string inputBox(std::string_view title, std::string_view prompt, std::string_view initial) override;
    std::string openFileName(const FileDialogRequest& request) override;
    std::string saveFileName(const FileDialogRequest& request) override;
    std::optional<gdi::Colour> chooseColour(gdi::Colour initial) override;
    std::optional<int> trackPopupMenu(std::string_view items, Point screenPosition) override;

private:
    struct MessageBoxAnswer { Answer answer; };
    struct InputAnswer { std::string text; };
    struct FileAnswer { std::string name; };
    struct ColourAnswer { std::optional<gdi::Colour> colour; };
    struct PopupAnswer { std::optional<int> item; };
    using ScriptedAnswer = std::variant<MessageBoxAnswer, InputAnswer, FileAnswer, ColourAnswer, PopupAnswer>;

    template <typename Expected>
    Expected next(const ShownDialog& dialog);

    std::deque<ScriptedAnswer> answers;
    std::vector<ShownDialog> shownDialogs;
};

} // namespace kuvix::win
