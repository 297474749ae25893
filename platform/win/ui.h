#pragma once
#include "core/dialog_requests.h"
#include "core/language.h"
#include "platform/gdi/colour.h"
#include "platform/win/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::win {

// The dialogs take core's requests (Buttons, FileFilter, ...) as they are, so a program's
// Host hands them on unchanged.
struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters; // in the order shown; the first is selected
    std::string proposedName;
    MustExist mustExist = MustExist::No;                        // open dialogs
    OverwriteQuestion overwriteQuestion = OverwriteQuestion::Ask; // save dialogs
    // Save dialogs: a name typed without an ending takes the ending of the chosen filter
    // ("*.PNG" gives ".png"), so that the filter chooses the format of what is written.
    bool endingFromFilter = false;
};

// Every call that waits for a person. The desktop implementation shows Qt dialogs
// (QtUi); tests put a script of answers in its place (ScriptedUi). The language decides
// the texts of the buttons.
class Ui {
public:
    virtual ~Ui() = default;

    virtual void setLanguage(Language language) { currentLanguage = language; }
    Language language() const { return currentLanguage; }

    // A modal message box with the buttons asked for; closing it answers Cancel, No or Ok.
    virtual Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) = 0;
    // A message box with OK that stands in front of every window until it is answered, also
    // of the windows that programs started just before it open after it has appeared.
    virtual Answer messageBoxInFront(std::string_view text, std::string_view title)
    {
        return messageBox(text, title, Buttons::Ok);
    }
    // The input box: a prompt and an edit field prefilled with `initial`; Cancel answers "".
    virtual std::string inputBox(std::string_view title, std::string_view prompt, std::string_view initial) = 0;
    // File dialogs; "" means cancelled.
    virtual std::string openFileName(const FileDialogRequest& request) = 0;
    virtual std::string saveFileName(const FileDialogRequest& request) = 0;
    // The colour dialog, fully open with its custom colours; none when cancelled.
    virtual std::optional<gdi::Colour> chooseColour(gdi::Colour initial) = 0;
    // A pop-up menu of the "|"-joined items at a screen position (TrackPopupMenu); items
    // follow the menu-table rules ("-" separator, "-text" a greyed heading "text"; a
    // heading framed by dashes, "- TEXT -", is shown whole). Returns the chosen item's
    // number, counted from 0, or none.
    virtual std::optional<int> trackPopupMenu(std::string_view items, Point screenPosition) = 0;

private:
    Language currentLanguage = Language::English;
};

inline Answer messageBox(Ui& ui, std::string_view text, std::string_view title, Buttons buttons = Buttons::Ok)
{
    return ui.messageBox(text, title, buttons);
}

inline std::string inputBox(Ui& ui, std::string_view title, std::string_view prompt, std::string_view initial)
{
    return ui.inputBox(title, prompt, initial);
}

inline std::optional<int> trackPopupMenu(Ui& ui, std::string_view items, Point screenPosition)
{
    return ui.trackPopupMenu(items, screenPosition);
}

// One entry of a pop-up menu's "|"-joined item string.
struct PopupItem {
    enum class Kind { Item, Separator, Heading };
    Kind kind = Kind::Item;
    std::string text; // as shown
};
std::vector<PopupItem> popupItems(std::string_view items);

// The texts of the standard buttons in a language.
std::string_view buttonText(Answer answer, Language language);

} // namespace kuvix::win
