#pragma once
#include "viewer/program.h"

namespace kuvix::gdi {
class Canvas;
}

namespace kuvix::viewer {

// The main window of kuvix: a status line at the top, a card with three tabbed pages on
// the left and a column of command buttons on the right. It is created in the language of
// the moment and rebuilt, not relabelled, when the language changes.

// Creates the window and all its controls, selects page "View" and installs the panel's
// own window procedure (tabs, spin buttons, the quit button, the drawing of card and tabs).
// The window stays hidden until the caller shows it.
void createPanel(Program& program);
void destroyPanel(Program& program);

// Writes the status line and every field of the pages from the program's state.
void panelRefresh(Program& program);

// Shows the controls of one page (10, 11 or 12) and hides those of the other two.
void showPage(Program& program, int page);

// The tab's command: a tab that is not selected becomes the current page.
void selectTab(Program& program, int tab);

// The drawing of the card and of a tab, in the control's own coordinates.
void drawCard(gdi::Canvas& canvas);
void drawTab(gdi::Canvas& canvas, int tab, int currentPage, std::string_view text);

} // namespace kuvix::viewer
