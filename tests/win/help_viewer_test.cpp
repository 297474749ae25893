/*
 * Opens help pages through winHelp() and reads back the viewer's caption and text. Each test
 * passes the same app to both sides, which is how the queries reach the viewer that was opened.
 */
#include "temp_folder.h"
#include "win_fixture.h"

#include "platform/win/help_viewer.h"

namespace kuvix::win::testing {
namespace {

class HelpViewer : public WindowTest {
protected:
    TempFolder folder{"help"};
};

TEST_F(HelpViewer, showsTheHelpFilesPageFromItsStart)
{
    folder.write("Kuvix!e.hlp", "<!DOCTYPE html><html><head><title>Kuvix! 2.0 Help</title></head>"
                                "<body><h1>Index</h1><p>The control panel</p></body></html>");
    // The name is asked for in capitals, so the file has to be found without regard to case. The
    // caption is taken from the page's title element.
    ASSERT_TRUE(winHelp(app, folder / "KUVIX!E.HLP", HelpCommand::Index, Language::English));
    EXPECT_EQ(helpViewerCaption(app), "Kuvix! 2.0 Help");
    EXPECT_NE(helpViewerText(app).find("The control panel"), std::string::npos) << helpViewerText(app);
    EXPECT_EQ(helpViewerText(app).find("<p>"), std::string::npos) << "the page is shown, not its source";

    winHelp(app, folder / "Kuvix!e.hlp", HelpCommand::Quit, Language::English);
    // An empty caption is the sign that Quit has closed the viewer.
    EXPECT_EQ(helpViewerCaption(app), "");
}

TEST_F(HelpViewer, saysClearlyThatTheFileIsMissing)
{
    const std::string missing = folder / "Kuvix!d.hlp";
    struct Case {
        Language language;
        std::string said;
    };
    for (const Case& sample : {Case{Language::German, "Hilfedatei nicht gefunden"},
                               Case{Language::English, "Help file not found"}}) {
        // A file that cannot be found still counts as success, since the viewer opens with a
        // message naming the full path. There is no Quit between the rounds, so the second call
        // has to replace the German text with the English.
        ASSERT_TRUE(winHelp(app, missing, HelpCommand::Index, sample.language));
        const std::string text = helpViewerText(app);
        EXPECT_NE(text.find(sample.said), std::string::npos) << text;
        EXPECT_NE(text.find(missing), std::string::npos) << text;
    }
}

} // namespace
} // namespace kuvix::win::testing
