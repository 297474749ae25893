/*
 * Shows the text-label dialog and runs its own message loop until OK or Close, returning to the
 * caller only then. The given point's label is split into text, colour and shown value to fill the
 * controls. During the loop the edit field holds the text, whether typed or put there by a radio
 * button, and editor.state.chosenColour holds the colour. OK joins these two into the new label,
 * while Close leaves the result empty.
 */
#include "editor/text_label_dialog.h"

#include "editor/editor_dialog.h"
#include "editor/windowless/text_label_edit.h"
#include "win/control.h"
#include "win/message_queue.h"
#include "shell/control_table.h"
#include "viewer/page_commands.h"

#include <array>

namespace kuvix::editor {

namespace {

// The order must match the ids spatialX to pointNumber, which run without a gap, because index and
// id are turned into each other by adding or subtracting spatialX. Id 113, for example, is index 2
// and so SpatialZ.
constexpr std::array<ShownValue, 4> radioValues = {ShownValue::SpatialX, ShownValue::SpatialY, ShownValue::SpatialZ,
                                                   ShownValue::PointNumber};

// Returns 0 when no radio button stands for the value; no control of this dialog has that id, so
// the caller can test for it and leave the whole group unchecked.
int radioOf(ShownValue shown)
{
    for (std::size_t i = 0; i < radioValues.size(); ++i)
        if (radioValues[i] == shown)
            return textLabelControl::spatialX + int(i);
    return 0;
}

} // namespace

std::optional<std::string> textLabelDialog(Editor& editor, std::int32_t point, std::int32_t count)
{
    using namespace textLabelControl;
    const bool german = editor.language() == Language::German;
    const Scene& scene = editor.scene();
    win::Window* dialog =
        openEditorDialog(editor, german ? "Textmarkierung" : "Text label", {300, german ? 270 : 269});
    const std::string title = count == 1 ? std::string(german ? "Punkt Nr." : "Point no.") + std::to_string(point)
                                         : std::string(german ? "Alle eingerahmten Punkte." : "All framed points.");
    const auto controls = std::to_array<ControlSpec>({
        {heading, ControlKind::CentredText, {title, title}, 20, 15, 250, 20},
        {headingFrame, ControlKind::BlackFrame, {"", ""}, 10, 10, 270, 30},
        {textCaption, ControlKind::Text, {"Text:", "Text:"}, 15, 55, 50, 25},
        {text, ControlKind::LeftEdit, {"", ""}, 50, 50, 210, 25},
        {textFrame, ControlKind::BlackFrame, {"", ""}, 10, 45, 270, 35},
        {colour, ControlKind::PushButton, {"&Farbe", "&Color"}, 10, 200, 130, 30},
        {ok, ControlKind::DefaultButton, {"OK", "OK"}, 150, 200, 130, 30},
        {options, ControlKind::GroupBox, {"Optionen", "Options"}, 10, 85, 270, 110},
        {spatialX, ControlKind::RadioGroupStart, {"Räumliche x-Koordinate", "Spatial x-coordinate"}, 50, 105, 175, 25},
        {spatialY, ControlKind::Radio, {"Räumliche y-Koordinate", "Spatial y-coordinate"}, 50, 125, 175, 25},
        {spatialZ, ControlKind::Radio, {"Räumliche z-Koordinate", "Spatial z-coordinate"}, 50, 145, 175, 25},
        {pointNumber, ControlKind::Radio, {"Punkt Nr.", "Point no."}, 50, 165, 175, 25},
    });
    createControls(dialog, controls, editor.language());

    // Without a framed point there is no label to start from: the fields start empty.
    const TextLabelFields fields =
        textLabelFields(point >= 1 && point <= scene.pointCount ? scene.pointLabel(point) : std::string_view());
    // Set before the loop, since the colour button hands this value to chooseColour and OK reads
    // it even when no other colour was picked.
    editor.state.chosenColour = fields.colour;
    // Writing the edit field reports a change like typing does; the dialog's own writes
    // must not clear the radio button they come with.
    int ownWrites = 0;
    // Equal text is neither written nor counted. The loop takes one off the counter for each
    // Change message it skips, so a count without a message would swallow the user's next edit.
    auto writeText = [&](std::string_view value) {
        if (win::controlText(dialog, text) != value) {
            ++ownWrites;
            win::setControlText(dialog, text, value);
        }
    };
    writeText(fields.text);
    if (const int radio = radioOf(fields.shown))
        win::setCheck(dialog, radio, win::Check::Checked);
    win::showWindow(dialog, win::ShowState::Normal);
    win::setFocus(dialog, text);

    std::optional<std::string> result;
    for (bool open = true; open;) {
        win::Message message;
        win::getMessage(editor.desktop().app, message);
        // Messages for other windows are taken from the queue and dropped, so they have no effect
        // while this loop runs.
        if (message.window != dialog)
            continue;
        if (message.kind == win::MessageKind::Close)
            break;
        if (message.kind != win::MessageKind::Command)
            continue;
        if (message.id == text && message.notification == win::Notification::Change) {
            // After a prefill with text the counter is 1: the first Change lowers it to 0 and
            // leaves the radio buttons alone, the next one comes from the user and unchecks all
            // four. A flag set only around the write would not do, as the message is read after
            // writeText has returned.
            if (ownWrites > 0) {
                --ownWrites;
                continue;
            }
            for (int radio = spatialX; radio <= pointNumber; ++radio)
                win::setCheck(dialog, radio, win::Check::Unchecked);
        } else if (message.id >= spatialX && message.id <= pointNumber) {
            // The chosen value goes into the edit field in its text form, which is why OK reads
            // the field and never asks which button is checked.
            writeText(shownValueText(radioValues[std::size_t(message.id - spatialX)]));
            win::setCheck(dialog, message.id, win::Check::Checked);
        } else if (message.id == colour) {
            viewer::chooseColour(editor.program, editor.state.chosenColour);
        } else if (message.id == ok) {
            result = buildTextLabel(editor.state.chosenColour, win::controlText(dialog, text));
            open = false;
        }
    }
    closeEditorDialog(editor, dialog);
    return result;
}

} // namespace kuvix::editor
