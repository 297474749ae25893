/*
 * Lets the user declare a line to be a plane and choose its colour. The command checks that the
 * highlighted line has enough points before it opens the dialog, while the dialog itself can also
 * be opened directly and then works on whatever highlightedLine names. Choices are written to the
 * line entry as soon as a control is used, so OK only closes the dialog.
 */
#include "editor/plane_definition.h"

#include "editor/editor_dialog.h"
#include "editor/scene_edits.h"
#include "win/control.h"
#include "win/message_queue.h"
#include "shell/control_table.h"
#include "viewer/page_commands.h"

#include <array>

namespace kuvix::editor {

void planeDefinitionDialog(Editor& editor)
{
    Scene& scene = editor.scene();
    const std::int32_t k = editor.state.highlightedLine;
    const bool german = editor.language() == Language::German;
    win::Window* dialog = openEditorDialog(editor, editor.text({"Flächendefinition", "Define plane"}), {260, 150});
    using namespace planeDialogControl;
    const std::string line =
        std::string(german ? "Linie Nr." : "Line no.") + (k == 0 ? std::string(german ? ": Wie markiert." : ": All marked.")
                                                                 : std::to_string(k));
    const auto controls = std::to_array<ControlSpec>({
        {text, ControlKind::CentredText, {line, line}, 10, 10, 230, 20},
        {label, ControlKind::Text, {"Fläche:", "Plane:"}, 10, 42, 60, 20},
        {yes, ControlKind::RadioGroupStart, {"Ja", "Yes"}, 75, 40, 60, 20},
        {no, ControlKind::Radio, {"Nein", "No"}, 140, 40, 70, 20},
        {colour, ControlKind::PushButton, {"&Farbe", "&Color"}, 20, 80, 90, 28},
        {ok, ControlKind::DefaultButton, {"OK", "OK"}, 140, 80, 90, 28},
    });
    createControls(dialog, controls, editor.language());
    // Entry 0 is the template the framed lines take; it is never drawn, saved or counted.
    LineEntry scratch;
    // A highlight that names no line falls back to the local scratch entry, whose changes vanish
    // on return. The reference points into the line table, so that table must not be reallocated
    // while the dialog is open.
    LineEntry& entry = k >= 1 && k <= scene.lineCount ? scene.lines[std::size_t(k)]
                       : k == 0 && !scene.lines.empty() ? scene.lines[0]
                                                        : scratch;
    const bool sceneLine = k >= 1 && k <= scene.lineCount;
    win::setCheck(dialog, entry.isPlane ? yes : no, win::Check::Checked);
    win::showWindow(dialog, win::ShowState::Normal);

    runEditorDialog(editor, dialog, SystemKey::Ignored, [&](int id) {
        // A line of the scene goes through makePlane; the template and the scratch entry are no
        // scene lines and only get the flag.
        if (id == yes) {
            if (sceneLine)
                makePlane(scene, k);
            else
                entry.isPlane = true;
        } else if (id == no) {
            // Only the flag is cleared; the colour is kept for a later Yes.
            entry.isPlane = false;
        } else if (id == colour) {
            // The chooser starts from the line's present colour. The result is also stored in the
            // editor state, not just in the line.
            gdi::Colour chosen{entry.red, entry.green, entry.blue};
            viewer::chooseColour(editor.program, chosen);
            entry.red = chosen.red;
            entry.green = chosen.green;
            entry.blue = chosen.blue;
            editor.state.chosenColour = chosen;
        } else if (id == ok) {
            return DialogReply::Close;
        }
        return DialogReply::Continue;
    });
    closeEditorDialog(editor, dialog);
    // Done once the dialog has closed, and only for a real line, because 0 or a stale number names
    // nothing to close.
    if (sceneLine)
        closePlane(scene, k);
}

void planeDefinitionCommand(Editor& editor)
{
    const Scene& scene = editor.scene();
    const std::int32_t k = editor.state.highlightedLine;
    // The range is tested first, so the table is never indexed with a bad number. The template,
    // number 0, is refused here although the dialog accepts it; a line of 2 points is refused, one
    // of 3 passes.
    if (k < 1 || k > scene.lineCount || scene.lines[std::size_t(k)].count < 3) {
        message(editor,
                {"Aktuelle Linie hat weniger als 3 Punkte. Eine Flächendefinition ist nicht möglich.",
                 "Current line constists of less than 3 points. No plane definition possible."},
                {"Fläche definieren", "Define plane"});
        return;
    }
    planeDefinitionDialog(editor);
    editor.state.sceneChanged = true;
    redrawSheet(editor);
}

} // namespace kuvix::editor
