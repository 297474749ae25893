#pragma once
// The player's information dialog, opened by a click on the picture: the information text,
// its printing through the text editor, and the choice of language.
#include "player/player_program.h"
#include "shell/info_dialog_frame.h"

#include <string>

namespace kuvix::player {

// Closes the player window, runs the dialog until "Exit" or its close, and then resets
// the view, which opens the player window again; playing goes on where it was.
void showInfoDialog(Player& player, const Desktop& desktop);

// The dialog's "Print": asks first, then hands the text to the text editor in a file of
// its own in the temporary folder, which is deleted when the player ends. A failed start
// is reported with its result; an empty text is reported instead.
void printInfoText(Player& player, const Desktop& desktop, const std::string& text);

// The dialog's controls, as every information dialog of the suite has them.
namespace playerInfo = infoControl;

} // namespace kuvix::player
