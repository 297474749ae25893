#pragma once
// What a program asks of the person through its dialogs and what comes back: core asks
// through its Host, the programs' Host hands the same values on to the window layer's Ui.
#include <string>

namespace kuvix {

enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

// One filter of a file dialog: the text shown and its patterns, e.g. {"Kuvix! objects",
// "*.3DL"}, or several patterns joined by ";".
struct FileFilter {
    std::string description;
    std::string pattern;
};

enum class OverwriteQuestion { Ask, DontAsk };
enum class MustExist { Yes, No };

} // namespace kuvix
