/*
 * Supplies the texts of the framed selection's pop-up and turns its answer into an item. One
 * numbering ties the three functions together: an entry's place in the pop-up string, the number
 * chosenItem accepts, and the index of the action's description. An entry added or moved in one
 * has to move in the others, and in both languages.
 */
#include "editor/framed_menu.h"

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
    // Places count from 0 at the heading, so 1 is the first operation, while 10 and 15 are
    // separators (10 is a heading in English). Answer 11 passes and is described as "Untie
    // points"; answer 10 gives none.
    if (!answer || *answer < 1 || *answer > 17 || *answer == 10 || *answer == 15)
        return std::nullopt;
    return FramedItem(*answer);
}

std::string_view actionDescription(FramedItem item)
{
    static constexpr std::array<std::string_view, 18> descriptions = {
        "",
        "Untie lines|Linien lösen",
        "Delete lines|Linien löschen",
        "Move lines|Linien verschieben",
        "DRAG lines|Linien extrudieren",
        "ROTATE lines|Linien rotieren",
        "Copy and turn lines|Linien kopieren und drehen",
        "Copy lines|Linien kopieren",
        "Turn lines|Linien drehen",
        "SCALE|Skalieren",
        "",
        "Untie points|Punkte lösen",
        "Erase points|Punkte löschen",
        "Move points|Punkte verschieben",
        "Points random shift|Punkte zufallsverschieben",
        "",
        "Plane definition|Flächendefinition",
        "Edit text labels|Textmarkierungen editieren",
    };
    // The index is not checked here: it relies on chosenItem letting through no number outside 1
    // to 17.
    return descriptions[std::size_t(item)];
}

} // namespace kuvix::editor
