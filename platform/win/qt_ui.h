#pragma once
#include "platform/win/ui.h"

namespace kuvix::win {

class Application;

// The desktop's dialogs: modal Qt dialogs with their buttons in the Ui's language.
class QtUi final : public Ui {
public:
    explicit QtUi(Application& app) : app(app) {}

    // Also gives Qt's own texts in its dialogs (column heads, "Basic colors", the context
    // menus of edit fields) the language: German from Qt's translations, English as built.
    void setLanguage(Language language) override;

    Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) override;
    Answer messageBoxInFront(std::string_view text, std::string_view title) override;
    std::string inputBox(std::string_view title, std::string_view prompt, std::string_view initial) override;
    std::string openFileName(const FileDialogRequest& request) override;
    std::string saveFileName(const FileDialogRequest& request) override;
    std::optional<gdi::Colour> chooseColour(gdi::Colour initial) override;
    std::optional<int> trackPopupMenu(std::string_view items, Point screenPosition) override;

private:
    enum class Stacking { Normal, InFront };
    Answer showMessageBox(std::string_view text, std::string_view title, Buttons buttons, Stacking stacking);

    Application& app;
};

} // namespace kuvix::win
