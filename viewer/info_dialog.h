#pragma once
#include "shell/info_dialog_frame.h"
#include "viewer/program.h"

#include <string>

namespace kuvix::viewer {

// The "Info" button: the version line, the information text of the current language and
// the choice of language. Choosing a language (even the one in force) writes the settings,
// rebuilds the panel in that language, reads the settings again, which loads the current
// file anew, and opens the dialog again in the new language.
void infoDialog(Program& program);

// The information text from the program folder, or the notice that there is none.
std::string informationText(const Program& program);

// The dialog's "Print" button: the information text goes to the text editor, from whose
// menu it is printed.
void printInfoText(Program& program);

// The dialog's controls, as every information dialog of the suite has them.
namespace info = infoControl;

} // namespace kuvix::viewer
