/*
 * Keeps the information text as one table of lines per language and joins the table asked for into
 * a single string. The dialog's text field and its print file are both filled from that string, so
 * a change of wording or of line ends shows in both.
 */
#include "player/info_text.h"

#include <span>
#include <string_view>

namespace kuvix::player {

namespace {

// The text repeats facts fixed elsewhere: the name DEMO.3DL, the 30 seconds of the timer and the
// caption of the dialog's close button. A change to one of them has to be made here and in the
// English table.
constexpr std::string_view german[] = {
    "1. Bedienung",
    "",
    "Speichern Sie eine beliebige 3DL-Datei unter dem Namen DEMO.3DL im Ordner des Players.",
    "Beim Start lädt Kuvplay! diese Datei und spielt sie ab: Enthält sie gespeicherte",
    "Ansichten (\"OPTIONS\"), werden diese als Film nacheinander angefahren, sonst wird das",
    "Objekt im Raum bewegt.",
    "Gibt es keine DEMO.3DL, aber andere 3DL-Dateien, werden diese nacheinander jeweils",
    "etwa 30 Sekunden lang gezeigt.",
    "Farben, Sprache, Schattierung und die übrigen Optionen stellen Sie im Hauptprogramm",
    "Kuvix! ein; der Player liest dessen Einstellungsdatei 3d_ini.dat mit.",
    "Ein Mausklick auf das Bild öffnet dieses Fenster; \"Schließen\" setzt das Abspielen fort,",
    "das Schließen des Player-Fensters beendet den Player.",
    "",
    "2. Wie erstelle ich selbst 3D-Objekte?",
    "",
    "Objekte entstehen mit dem 3D-Editor und dem Echtzeit-Renderer des Hauptprogramms",
    "Kuvix!. Es liest auch PLG-Dateien anderer 3D-Programme und zweidimensionale",
    "Vektorzeichnungen im GEM-Format, die Sie im Editor zu Körpern erweitern können.",
};

constexpr std::string_view english[] = {
    "1. Quick reference",
    "",
    "Save any 3DL file under the name DEMO.3DL in the player's folder. When it starts,",
    "Kuvplay! loads this file and plays it: saved views (\"OPTIONS\") are played one after",
    "another as a film, otherwise the object is moved about in space.",
    "If there is no DEMO.3DL but other 3DL files, they are shown one after another, each",
    "for about 30 seconds.",
    "Colours, language, shading and the other options are set in the main program Kuvix!;",
    "the player reads its settings file 3d_ini.dat too.",
    "A mouse click on the picture opens this window; \"Exit\" goes on playing, closing the",
    "player window ends the player.",
    "",
    "2. How can I quickly create my own 3D-objects?",
    "",
    "Objects are made with the 3-D editor and real-time renderer of the main program",
    "Kuvix!. It also reads PLG files of other 3-D programs and two-dimensional vector",
    "drawings in GEM format, which the editor turns into bodies.",
};

} // namespace

std::string playerInfoText(Language language)
{
    std::string text;
    // The tables have 18 and 17 lines and so are arrays of different types; the spans give both
    // branches of the choice one type. A language other than German gets the English text.
    for (std::string_view line : language == Language::German ? std::span<const std::string_view>(german)
                                                                      : std::span<const std::string_view>(english)) {
        text += line;
        // An empty entry adds its line end alone: "1. Bedienung" and "" become "1.
        // Bedienung\r\n\r\n".
        text += "\r\n";
    }
    return text;
}

} // namespace kuvix::player
