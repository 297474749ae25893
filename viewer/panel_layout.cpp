/*
 * Holds the panel's controls as tables of id, kind, texts in two languages, position and size, all
 * fixed at compile time. The frame controls and most page controls are written out; the rows of
 * the options page are expanded from optionRows by buildPageControls, which appends them to the
 * same array. The pages share one area of the panel, so pageOfControl tells from the id which tab
 * a control belongs to. The page handlers and their tables use the same ids, so both sides have to
 * change together.
 */
#include "viewer/panel_layout.h"

#include <array>

namespace kuvix::viewer {

namespace {

using K = ControlKind;

// The numbers are left, top, width and height. The tabs end at 52 + 30 = 82, two pixels into the
// card that begins at 80. The card is disabled, so it takes no mouse clicks itself. An ampersand
// in a text makes the next letter the keyboard shortcut, which can differ between the languages.
constexpr auto frameControls = std::to_array<ControlSpec>({
    {control::card, K::OwnerDrawnButton, {"", ""}, 10, 80, 445, 313, Enabled::No},
    {control::viewTab, K::OwnerDrawnButton, {"&Ansicht", "&View"}, 11, 52, 90, 30},
    {control::markTab, K::OwnerDrawnButton, {"&Markieren", "&Mark"}, 101, 52, 90, 30},
    {control::optionsTab, K::OwnerDrawnButton, {"&Optionen", "&Options"}, 191, 52, 90, 30},
    {control::statusFrame, K::WhiteFrame, {"", ""}, 10, 5, 565, 40},
    // One line: a long path wrapped at its folders would stand between the counts.
    {control::currentFile, K::LineText, {"Aktuelle Datei:", "Current File:"}, 16, 7, 445, 20},
    {control::objects, K::Text, {"Objekte:", "objekts #"}, 15, 25, 105, 19},
    {control::points, K::Text, {"Eckpunkte:", "points #"}, 150, 25, 105, 19},
    {control::lines, K::Text, {"Linien:", "lines #"}, 300, 25, 105, 19},
    {control::planes, K::Text, {"Flächen:", "planes #"}, 450, 25, 105, 19},
    {control::view, K::PushButton, {"&Kuvix!", "&Kuvix!"}, 470, 53, 105, 35},
    {control::load, K::PushButton, {"&Laden", "&Load"}, 470, 103, 105, 35},
    {control::save, K::PushButton, {"&Speichern", "&Save"}, 470, 138, 105, 35},
    {control::help, K::PushButton, {"&Hilfe", "&Help"}, 470, 273, 105, 35},
    {control::quit, K::PushButton, {"&Ende", "&Quit"}, 470, 358, 105, 35},
    {control::info, K::PushButton, {"&Info", "&Info"}, 470, 308, 105, 35},
    {control::textEditor, K::PushButton, {"E&ditor", "E&dit"}, 470, 188, 105, 35},
    {control::editor, K::PushButton, {"&Zeichnen", "&Tool"}, 470, 223, 105, 35},
    {control::recent, K::PushButton, {"Zuletzt geladen...", "Recent files..."}, 320, 53, 135, 25},
});

// One row of the options page: a label, two radio buttons, perhaps a button, a frame.
// "Transparent elements:" and "red/green" are wider than the usual 70 and 75 pixels: their
// controls reach to the next control of the row, so that the whole text shows on one line.
struct OptionRow {
    // Top of the label and the radio buttons; the frame and the button are placed from it.
    int y;
    int label;
    Bilingual labelText;
    // Labels start at 40 and the first radio button at 170, so 130 is the widest that fits.
    int labelWidth;
    int first;
    Bilingual firstText;
    // At most 80, from 170 to the second radio button at 250.
    int firstWidth;
    int second;
    Bilingual secondText;
    int secondWidth;
    int button; // 0: none
    Bilingual buttonText;
    int frame;
};

// The radio button ids have to agree with the pairs in page_values.cpp, or a click would find no
// option bit. Rows are 33 or 34 pixels apart and frames 30 high, so neighbouring frames do not
// touch.
constexpr std::array<OptionRow, 8> optionRows{{
    {111, 420, {"Hintergrund:", "Background:"}, 80, 421, {"weiß", "white"}, 64, 422, {"schwarz", "black"}, 75, 0, {}, 409},
    {145, 417, {"Stereoskopie:", "3D-vision:"}, 90, 418, {"An", "On"}, 40, 419, {"Aus", "Off"}, 50, 0, {}, 430},
    {179, 405, {"Radien:", "Radius:"}, 70, 406, {"An", "On"}, 75, 407, {"Aus", "Off"}, 75, 0, {}, 431},
    {213, 436, {"Flächen:", "Planes:"}, 70, 437, {"An", "On"}, 75, 438, {"Aus", "Off"}, 75, 0, {}, 432},
    {247, 410, {"Schattierung:", "Shade:"}, 80, 411, {"An", "On"}, 75, 412, {"Aus", "Off"}, 75, 440, {"A&bstimmen", "T&une"}, 433},
    {280, 402, {"Glas-Effekt:", "Transparent elements:"}, 130, 403, {"An", "On"}, 75, 404, {"Aus", "Off"}, 75, 0, {}, 434},
    {314, 423, {"3D-Brille:", "3D-specs:"}, 70, 424, {"rot/grün", "red/green"}, 80, 425, {"rot/blau", "red/blue"}, 75, 401, {"&Abstimmen", "&Tune"}, 439},
    {348, 441, {"Text:", "Text:"}, 70, 442, {"An", "On"}, 75, 443, {"Aus", "Off"}, 75, 444, {"&Größe", "Si&ze"}, 445},
}};

// A numeric field is an edit control with a spin bar one pixel to its right: 233 + 130 = 363, and
// the bar starts at 364. The spin table in page_values.cpp joins the two by their ids.
constexpr auto fixedControls = std::to_array<ControlSpec>({
    // Page "View"
    {207, K::GroupBox, {"Parameter", "Parameter"}, 23, 83, 420, 302},
    {206, K::Text, {"Objektgröße:", "Size of object(s):"}, 33, 105, 155, 20},
    {208, K::Edit, {}, 233, 102, 130, 23},
    {201, K::Spin, {}, 364, 101, 20, 25},
    {209, K::Text, {"Objektivbrennweite:", "Focal distance:"}, 33, 136, 155, 20},
    {210, K::Edit, {}, 233, 134, 130, 23},
    {202, K::Spin, {}, 364, 133, 20, 25},
    {217, K::Text, {"Durchdringungstiefe:", "Penetration depth:"}, 33, 167, 180, 20},
    {218, K::Edit, {}, 233, 166, 130, 23},
    {205, K::Spin, {}, 364, 165, 20, 25},
    {215, K::Text, {"Entfernung:", "Distance:"}, 33, 198, 180, 20},
    {216, K::Edit, {}, 233, 198, 130, 23},
    {221, K::Spin, {}, 364, 197, 20, 25},
    {211, K::Text, {"Verschiebung rechts-links:", "Right-left-shift:"}, 33, 230, 155, 40},
    {212, K::Edit, {}, 233, 229, 130, 23},
    {203, K::Spin, {}, 364, 228, 20, 25},
    {213, K::Text, {"Verschiebung oben-unten:", "Up-down-shift:"}, 33, 262, 155, 40},
    {214, K::Edit, {}, 233, 260, 130, 23},
    {204, K::Spin, {}, 364, 259, 20, 25},
    {226, K::Text, {"Darstellungsfarbe:", "Presentation color:"}, 53, 298, 135, 25},
    {227, K::Text, {"Rot:", "Red:"}, 233, 298, 30, 20},
    {228, K::Edit, {}, 323, 293, 40, 23},
    {222, K::Spin, {}, 364, 292, 20, 25},
    {229, K::Text, {"Grün:", "Green:"}, 233, 326, 40, 20},
    {230, K::Edit, {}, 323, 321, 40, 23},
    {223, K::Spin, {}, 364, 320, 20, 25},
    {231, K::Text, {"Blau:", "Blue:"}, 233, 354, 40, 20},
    {232, K::Edit, {}, 323, 349, 40, 23},
    {224, K::Spin, {}, 364, 348, 20, 25},
    {233, K::PushButton, {"&Palette", "&Palette"}, 53, 327, 105, 40},
    {234, K::BlackFrame, {}, 33, 289, 401, 89},
    // Page "Mark"
    {317, K::GroupBox, {"Suchen und kennzeichnen", "High- / Downlight elements"}, 23, 83, 420, 159},
    {306, K::Text, {"Suchwort:", "Find:"}, 30, 112, 70, 20},
    {319, K::ComboBox, {}, 110, 107, 324, 275},
    {308, K::Text, {"Farbe für Suchergebnis:", "High-/Downlight color:"}, 53, 152, 180, 25},
    {309, K::Text, {"Rot:", "Red:"}, 233, 152, 30, 20},
    {310, K::Edit, {}, 323, 147, 40, 23},
    {320, K::Spin, {}, 364, 146, 20, 25},
    {311, K::Text, {"Grün:", "Green:"}, 233, 180, 40, 20},
    {312, K::Edit, {}, 323, 175, 40, 23},
    {321, K::Spin, {}, 364, 174, 20, 25},
    {313, K::Text, {"Blau:", "Blue:"}, 233, 208, 40, 20},
    {314, K::Edit, {}, 323, 203, 40, 23},
    {322, K::Spin, {}, 364, 202, 20, 25},
    {315, K::PushButton, {"&Palette", "P&alette"}, 53, 181, 105, 40},
    {316, K::BlackFrame, {}, 33, 143, 401, 89},
    // Page "Options": the group box; its rows follow from optionRows.
    {435, K::GroupBox, {"Optionen", "Options / Settings"}, 23, 83, 420, 302},
});

constexpr std::size_t fixedPageControls = fixedControls.size();

// Frames sit 5 pixels above their row and buttons 4, so that both centre on the
// 20-pixel label and radio buttons.
constexpr int frameAboveRow = 5;
// In the row at 247 the label spans 247 to 267, the button 243 to 271 and the frame 242 to 272,
// all centred on 257.
constexpr int buttonAboveRow = 4;

// Has to match what buildPageControls appends per row: a label, two radio buttons and a frame,
// plus a button where there is one. Three of the eight rows have one, which makes 3 * 5 + 5 * 4 =
// 35. Too low a count would write past the array during constant evaluation, which does not
// compile; too high a count would leave empty entries at the end.
constexpr std::size_t optionRowControls()
{
    std::size_t count = 0;
    for (const OptionRow& row : optionRows)
        count += row.button ? 5 : 4;
    return count;
}

constexpr std::array<ControlSpec, fixedPageControls + optionRowControls()> buildPageControls()
{
    std::array<ControlSpec, fixedPageControls + optionRowControls()> all{};
    std::size_t next = 0;
    for (const ControlSpec& spec : fixedControls)
        all[next++] = spec;
    for (const OptionRow& row : optionRows) {
        all[next++] = {row.label, K::Text, row.labelText, 40, row.y, row.labelWidth, 20};
        // Starts a new radio group, which the second button then joins, so keep the two in this
        // order. Without the start, selecting a button in one row could clear one in another.
        all[next++] = {row.first, K::RadioGroupStart, row.firstText, 170, row.y, row.firstWidth, 20};
        all[next++] = {row.second, K::Radio, row.secondText, 250, row.y, row.secondWidth, 20};
        if (row.button)
            all[next++] = {row.button, K::PushButton, row.buttonText, 345, row.y - buttonAboveRow, 88, 28};
        all[next++] = {row.frame, K::BlackFrame, {}, 33, row.y - frameAboveRow, 401, 30};
    }
    return all;
}

// Constant data with static storage, so the span pageControls returns stays valid for the whole
// run.
constexpr auto allPageControls = buildPageControls();

} // namespace

std::span<const ControlSpec> panelFrameControls()
{
    return frameControls;
}

std::span<const ControlSpec> pageControls()
{
    return allPageControls;
}

// Pages are named by the id of their tab. The ranges include both ends, and an id outside them,
// such as 260, gives 0, so a new page control needs an id within its page's range.
int pageOfControl(int id)
{
    if (id >= 200 && id <= 250)
        return control::viewTab;
    if (id >= 300 && id <= 350)
        return control::markTab;
    if (id >= 400 && id <= 450)
        return control::optionsTab;
    return 0;
}

} // namespace kuvix::viewer
