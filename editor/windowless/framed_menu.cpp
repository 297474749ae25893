/*
 * Turns a position picked in the pop-up of the framed selection into an operation and its undo
 * text. The pop-up strings, the FramedItem values and the description table share one numbering
 * from 0 to 17. An item that is added or moved must therefore change in both languages, in the
 * enum, in the table and in the positions chosenItem turns away.
 */
#include "editor/windowless/framed_menu.h"

#include <array>

namespace kuvix::editor {

std::string_view framedSelectionPopup(Language language)
{
    // The German pop-up has a separator where the English one heads the point operations.
    return language == Language::German
               ? "- ALLE UMSCHLOSSENEN...-|...Linien lösen|...Linien löschen|...Linien verschieben (MOVE)|"
                 "...Linien ziehen (DRAG)|...Linien rotieren (ROTATE)|...Linien kopieren und drehen|"
                 "...Linien kopieren (COPY)|...Linien drehen (TURN)|...Linien skalieren|-|...Punkte lösen|"
                 "...Punkte löschen|...Punkte verschieben (MOVE)|...Punkte zufallsverschieben|-|"
                 "...Flächen geeigneter Linien an/aus|...Textmarkierungen editieren"
               : "- ALL FRAMED LINES...-|...untie|...delete|...move|...drag|...rotate|...copy and turn|...copy|"
                 "...turn|..scale/size|- ALL FRAMED POINTS...-|...untie|...delete|...move|...random-shift|-|"
                 "...colors of involved lines/planes on/off|...edit text labels";
}

std::optional<FramedItem> chosenItem(std::optional<int> answer)
{
    // The empty answer is tested first, because reading *answer without a value is undefined. An
    // answer of 11 becomes UntiePoints, while 10, 15 and 18 give no operation.
    if (!answer || *answer < 1 || *answer > 17 || *answer == 10 || *answer == 15)
        return std::nullopt;
    return FramedItem(*answer);
}

Bilingual actionDescription(FramedItem item)
{
    // The empty entries at 0, 10 and 15 keep each index equal to its enum value: without the one
    // at 10, UntiePoints (11) would get the text of ErasePoints.
    static constexpr std::array<Bilingual, 18> descriptions = {
        Bilingual{},
        {"Linien lösen", "Untie lines"},
        {"Linien löschen", "Delete lines"},
        {"Linien verschieben", "Move lines"},
        {"Linien extrudieren", "DRAG lines"},
        {"Linien rotieren", "ROTATE lines"},
        {"Linien kopieren und drehen", "Copy and turn lines"},
        {"Linien kopieren", "Copy lines"},
        {"Linien drehen", "Turn lines"},
        {"Skalieren", "SCALE"},
        Bilingual{},
        {"Punkte lösen", "Untie points"},
        {"Punkte löschen", "Erase points"},
        {"Punkte verschieben", "Move points"},
        {"Punkte zufallsverschieben", "Points random shift"},
        Bilingual{},
        {"Flächendefinition", "Plane definition"},
        {"Textmarkierungen editieren", "Edit text labels"},
    };
    return descriptions[std::size_t(item)];
}

} // namespace kuvix::editor
