#pragma once
// The pop-up of the framed selection and the descriptions its operations give to the undo
// record, as tables of data.
#include "core/settings/language.h"

#include <optional>
#include <string_view>

namespace kuvix::editor {

// The operations by their position in the pop-up; positions 0, 10 and 15 are headings or
// separators.
enum class FramedItem {
    UntieLines = 1,
    DeleteLines,
    MoveLines,
    DragLines,
    RotateLines,
    CopyAndTurnLines,
    CopyLines,
    TurnLines,
    ScaleLines,
    UntiePoints = 11,
    ErasePoints,
    MovePoints,
    ShiftPointsAtRandom,
    PlanesOnOff = 16,
    EditTextLabels,
};

// The 18 items joined with "|": "-" a separator, "-text" a greyed heading.
std::string_view framedSelectionPopup(Language language);

// The operation an answer of the pop-up chose; none for a heading, a separator or a pop-up
// closed without a choice.
std::optional<FramedItem> chosenItem(std::optional<int> answer);

// The description an operation gives to the undo record when it begins.
Bilingual actionDescription(FramedItem item);

} // namespace kuvix::editor
