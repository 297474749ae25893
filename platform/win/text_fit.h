#pragma once
#include "platform/win/application.h"
#include "platform/win/window.h"

#include <ostream>
#include <string>
#include <vector>

namespace kuvix::win {

// A control whose text does not show whole in its rectangle: what it needs against what
// it has, in pixels of the client area.
struct CutText {
    std::string window; // the caption of the control's window
    int id = 0;
    std::string text;
    int neededWidth = 0;
    int width = 0;
    int neededHeight = 0;
    int height = 0;
};

// "caption #id "text" needs W x H, has W x H", for messages that name what is cut.
std::ostream& operator<<(std::ostream& out, const CutText& cut);

// The controls of the window whose text is cut, measured as the control lays its text out:
// with the control's own font, its style's room for a border or a check mark, and wrapped
// at words where the control wraps. Texts the user types (edit fields, combo boxes) and
// texts the owner draws are not measured.
std::vector<CutText> cutTexts(const Window* window);

// The same for every window of the application that is open now.
std::vector<CutText> cutTextsOfAllWindows(const Application& app);

} // namespace kuvix::win
