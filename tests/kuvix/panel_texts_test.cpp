#include "panel_fixture.h"

#include "core/options.h"
#include "platform/win/text_fit.h"
#include "viewer/control_panel.h"
#include "viewer/panel_layout.h"


namespace kuvix::viewer::testing {

namespace {

class PanelTexts : public PanelTest, public ::testing::WithParamInterface<bool> {};

// Every label, button and radio of the panel's three pages and of the panel's dialogs shows
// its whole text in the language of the panel, measured with the font each control uses.
TEST_P(PanelTexts, everyTextOfThePanelAndItsDialogsShowsWhole)
{
    if (GetParam())
        program->settings.optionFlags |= option::german;
    buildStartObject(program->scene, program->view, 640, 480);
    createPanel(*program);
    panelRefresh(*program);
    win::showWindow(panel(), win::ShowState::Normal);

    std::vector<win::CutText> cut = win::cutTexts(panel());
    std::vector<std::string> dialogs;
    auto measureDialog = [&] {
        dialogs.push_back(win::windowText(program->panel.dialog));
        const std::vector<win::CutText> own = win::cutTexts(program->panel.dialog);
        cut.insert(cut.end(), own.begin(), own.end());
        win::requestClose(program->panel.dialog);
    };
    then([&] { win::clickControl(panel(), control::info); });
    then(measureDialog);
    then([&] { win::clickControl(panel(), control::optionsTab); });
    then([&] { win::clickControl(panel(), 401); });
    then(measureDialog);
    thenQuit();
    spine::runMainLoop(*kuvix);
    destroyPanel(*program);

    EXPECT_EQ(dialogs.size(), 2u) << "the information dialog and the tuning of the glasses were measured";
    EXPECT_TRUE(cut.empty()) << (GetParam() ? "German" : "English") << ::testing::PrintToString(cut);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PanelTexts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

} // namespace
} // namespace kuvix::viewer::testing
