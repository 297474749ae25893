// The editor's own dialogs in both languages: every label, radio button and button shows its
// whole text, measured with the font the dialog uses.
#include "editor/plane_definition.h"
#include "editor/sheet_commands.h"
#include "editor/text_label_dialog.h"
#include "platform/win/text_fit.h"
#include "tests/editor/framed_fixture.h"

namespace kuvix::editor::testing {
namespace {

// The parameter selects the language: true for German, false for English.
class EditorDialogTexts : public FramedTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EditorDialogTexts, everyTextOfTheLabelPlaneAndTextLabelDialogsShowsWhole)
{
    load("BEGINOBJECT,T\r\nBEGINPLOT\r\np1,0,0,0\r\np2,300,300,0\r\nENDPLOT\r\n"
         "BEGINLINE\r\nl,2,1,2\r\nENDLINE\r\nENDOBJECT\r\n");
    if (GetParam())
        program->settings.optionFlags |= option::german;
    std::vector<win::CutText> cut;
    std::vector<std::string> measured;
    // Builds the step that runs while a dialog is open: it notes the title, collects the cut texts
    // and then clicks the button that closes the dialog, so the next step can go on. The button's
    // id is captured by value because measure has returned long before the step runs.
    auto measure = [&](int closingButton) {
        return [&, closingButton] {
            measured.push_back(win::windowText(state.windows.dialog));
            const std::vector<win::CutText> own = win::cutTexts(state.windows.dialog);
            cut.insert(cut.end(), own.begin(), own.end());
            win::clickControl(state.windows.dialog, closingButton);
        };
    };
    then([&] { win::chooseMenuItem(frame(), command::labels); });
    then(measure(labelDialogControl::close));
    // The plane definition needs a current line of three points.
    thenClick({100, 100});
    thenClick({200, 100});
    thenClick({150, 200});
    then([&] { win::chooseMenuItem(frame(), command::planeDefinition); });
    then(measure(planeDialogControl::ok));
    then([&] {
        frameAround({1});
        choose(FramedItem::EditTextLabels);
    });
    then(measure(textLabelControl::ok));
    // The steps above are only lined up; they are played here, so the results can be checked only
    // after this call.
    run();
    // Three titles prove that each dialog was really open. Without this check a dialog that never
    // appeared would leave the list of cut texts empty and pass.
    EXPECT_EQ(measured.size(), 3u) << ::testing::PrintToString(measured);
    EXPECT_TRUE(cut.empty()) << (GetParam() ? "German" : "English") << ::testing::PrintToString(cut);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EditorDialogTexts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

} // namespace
} // namespace kuvix::editor::testing
