/*
 * Holds the German and English wording of the menu bar, the two pop-ups and the idle prompt, and
 * picks one by language, with English for whatever is not German. A menu item's id is its index in
 * the table, so both tables must keep the same item at the same index, in step with the numbers in
 * the command namespace. All texts are literals, so the views handed out stay valid for the whole
 * run.
 */
#include "editor/menu_table.h"

namespace kuvix::editor {

namespace {

// Titles, separators, headings and the empty end marks count as positions too: "&Datei" is 0, the
// first end mark 11, "&Bearbeiten" 12 and undo 13. Adding or removing an entry shifts every id
// after it. One string too many fails to compile, but one too few leaves an empty view at the end
// without any error.
constexpr MenuTable german{
    "&Datei", "&Neu", "&Laden", "&Speichern", "-", "S&chablone laden", "&Metafile importieren", "-", "&Vorschau",
    "-", "Gehe zum &Ansichtsdialog", "",
    "&Bearbeiten", "&Rückgängig: Letzter Punkt", "-", "-Punkte:", "...&eingeben", "...&verschieben",
    "...ein&fügen", "...&löschen", "-", "-Verbindung/Linie:", "...&herstellen", "...l&ösen", "...s&uchen",
    "...vers&chieben", "...schließe&n und beenden", "...&beenden", "...lö&schen", "&Flächendefinition", "-",
    "-Nullpunkt:", "...&zentrieren", "...versch&ieben", "",
    "&Ansicht", "Z&oom", "&Standardtiefe vorgeben", "-", "-Drehen um 90 Grad:", "...um x-Achse (&horizontal)",
    "...um y-Achse (&vertikal)", "...um z-Achse (&polar)", "-Drehen um 45 Grad:", "...um &x-Achse (horizontal)",
    "...um &y-Achse (vertikal)", "...um &z-Achse (polar)", "&Gegen den Uhrzeigersinn", "",
    "&Optionen", "&Etiketten: Punkte", "&Raster", "&Logische Syntaxanalyse", "&Perspektive übernehmen",
    "&Uneingeschränktes 'Rückgängig'", "&Hintergrund: Weiß", "",
    "&Hilfe", "&Zeigen", ""};

// Must match the German table index by index: the heading for 90 degrees is 39 in both, so the x,
// y and z turns are 40 to 42.
constexpr MenuTable english{
    "&File", "&New", "&Load", "&Save", "-", "Load stenc&il", "&Import metafile", "-", "&Preview", "-",
    "&Return to control panel", "",
    "&Edit", "&Undo: Last point", "-", "-Points:", "&Enter", "&Move", "&Insert", "E&rase", "-", "-Line/Plane:",
    "&Tie", "U&ntie", "&Find", "M&ove", "Close and begin ne&xt", "&Begin next", "&Delete", "&Plane definition",
    "-", "-Zero:", "&Center", "S&hift", "",
    "&View", "&Zoom", "&Enter standard depth", "-", "-Turn by 90 degrees:", "...&around x-axis",
    "...a&round y-axis", "...ar&ound z-axis", "-Turn by 45 degrees:", "...around &x-axis", "...around &y-axis",
    "...around &z-axis", "&Counterclockwise", "",
    "&Options", "&Labels: Points", "&Raster", "Logical &syntax analysis", "&Transfer view", "&Unlimited 'Undo'",
    "&Background: White", "",
    "&Help", "&Show", ""};

} // namespace

const MenuTable& menuTable(Language language) { return language == Language::German ? german : english; }

// The order differs from the menu bar, so a position here is not a command id: finding a line is
// piece 1 here but 24 there. Both languages need the same order.
std::string_view editorPopup(Language language)
{
    return language == Language::German
               ? "- EDITORFUNKTIONEN -|Linie suchen|Linie lösen|Linie verschieben|Linie beenden und schließen|"
                 "Linie beenden|-|Punkte verbinden|Punkt verschieben|Punkt einfügen|Punkt löschen|-|Zoom +/-|-|"
                 "Letzte Aktion rückgängig"
               : "- EDITOR TOOLS -|Find line|Untie line|Move line|Close and begin next|Begin next|-|Tie points|"
                 "Move point|Insert point|Erase point|-|Zoom +/-|-|Undo last action";
}

// Adjacent literals are joined without anything between them, so the "|" at the end of a source
// line is what separates two items.
std::string_view framePopup(Language language)
{
    return language == Language::German ? "-FUNKTION:|Rechteck/Quadrat zeichnen|Kubus/Würfel zeichnen|"
                                          "Umrahmte Punkte markieren|Zoom"
                                        : "-DO YOU WANT TO:|...draw a square/rectangle|...draw a cube|"
                                          "...mark framed points/lines|Zoom +";
}

std::string_view idleTaskText(Language language)
{
    return language == Language::German
               ? "Funktion: Punkte(Maus klicken)/Quadrat,Würfel,Funktionen(Maus klicken+ziehen)"
               : "Task: Input points(click button)/square,cube,tools(click+hold left button and drag)";
}

} // namespace kuvix::editor
