/*
 * Drives the help viewer through winHelp and reads back its caption and text. A readable file is
 * shown as a rendered page; a missing or unreadable one gives a page with the reason, in the
 * language passed in, and the file's path. In both situations winHelp returns true, so the tests
 * have to look at the text to tell them apart.
 */
#include "temp_folder.h"
#include "win_fixture.h"

#include "win/help_viewer.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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
    // The file was written as Kuvix!e.hlp, so opening it also depends on the lookup that ignores
    // case.
    ASSERT_TRUE(winHelp(app, folder / "KUVIX!E.HLP", HelpCommand::Index, Language::English));
    EXPECT_EQ(helpViewerCaption(app), "Kuvix! 2.0 Help");
    EXPECT_NE(helpViewerText(app).find("The control panel"), std::string::npos) << helpViewerText(app);
    EXPECT_EQ(helpViewerText(app).find("<p>"), std::string::npos) << "the page is shown, not its source";

    // Quit closes the viewer, after which its caption reads as empty.
    winHelp(app, folder / "Kuvix!e.hlp", HelpCommand::Quit, Language::English);
    EXPECT_EQ(helpViewerCaption(app), "");
}

TEST_F(HelpViewer, saysClearlyThatTheFileIsMissing)
{
    const std::string missing = folder / "Kuvix!d.hlp";
    struct Case {
        Language language;
        std::string said;
    };
    // The viewer is not closed between the two cases, so the second call must replace the German
    // page with the English one.
    for (const Case& sample : {Case{Language::German, "Hilfedatei nicht gefunden"},
                               Case{Language::English, "Help file not found"}}) {
        ASSERT_TRUE(winHelp(app, missing, HelpCommand::Index, sample.language));
        const std::string text = helpViewerText(app);
        EXPECT_NE(text.find(sample.said), std::string::npos) << text;
        EXPECT_NE(text.find(missing), std::string::npos) << text;
    }
}

// A help file that is a FIFO would hold the program, a device or a giant fill its memory:
// none is read, and the page says why.
TEST_F(HelpViewer, showsNoFileThatIsNoRegularFileOrTooLarge)
{
    const std::string pipe = folder / "Kuvix!e.hlp";
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string giant = folder.write("Kuvix!d.hlp", "");
    // Extends the empty file to 1 GiB (2 to the power of 30 bytes) without writing the contents
    // out.
    std::filesystem::resize_file(giant, std::uintmax_t(1) << 30);
    alarm(20); // a viewer that waits for a writer fails the test instead of hanging it
    struct Case {
        std::string file;
        Language language;
        std::string said;
    };
    // The pipe and /dev/zero fail for not being regular files; the giant is a regular file and
    // fails on size alone. The message must differ from the one for a missing file.
    for (const Case& sample : {Case{pipe, Language::English, "Help file cannot be read"},
                               Case{"/dev/zero", Language::English, "Help file cannot be read"},
                               Case{giant, Language::German, "Hilfedatei nicht lesbar"}}) {
        ASSERT_TRUE(winHelp(app, sample.file, HelpCommand::Index, sample.language));
        const std::string text = helpViewerText(app);
        EXPECT_NE(text.find(sample.said), std::string::npos) << text;
        EXPECT_NE(text.find(sample.file), std::string::npos) << text;
    }
    // Cancels the pending alarm, whose signal would otherwise end the process during a later test.
    alarm(0);
}

} // namespace
} // namespace kuvix::win::testing
