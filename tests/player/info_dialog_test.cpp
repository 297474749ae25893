// The information dialog a click on the picture opens: texts in both languages, the
// language switch and the printing through the text editor.
#include "core/text/settings_io.h"
#include "win/control.h"
#include "win/cursor.h"
#include "win/end_signals.h"
#include "win/window.h"
#include "player/info_dialog.h"
#include "player/info_text.h"
#include "player/player_program.h"
#include "show_fixture.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace kuvix::player {
namespace {

namespace fs = std::filesystem;

class InfoDialog : public testing::ShowTest {
protected:
    InfoDialog() { writeFile(folder / "a.3DL", testing::tumblingObject); }
    // The environment outlives the test object, so the editor is unset here, where a failed
    // assertion cannot skip it.
    ~InfoDialog() override { ::unsetenv("KUVIX_TEXT_EDITOR"); }

    // Sets the polled button state as well as sending the message. The button stays down until
    // inDialog releases it.
    void clickPicture()
    {
        then([this] {
            win::setButtonState(app, win::MouseButton::Left, win::ButtonState::Down);
            win::sendMouse(player->stage.window, win::MessageKind::LeftButtonDown, {20, 20});
        });
    }
    // Fetches the dialog afresh from the player at each step, because a language switch replaces
    // the window. The step is captured by value since it runs after this method has returned. When
    // no dialog is open, ASSERT_NE leaves just the lambda, so the later steps still run and the
    // player can still be closed.
    void inDialog(std::function<void(win::Window*)> step)
    {
        then([this, step] {
            win::setButtonState(app, win::MouseButton::Left, win::ButtonState::Up);
            ASSERT_NE(player->infoDialog, nullptr);
            step(player->infoDialog);
        });
    }
    void closePlayer()
    {
        then([this] { win::requestClose(player->stage.window); });
    }
    // Gives the number at the start of the settings file; stoi stops at the first character that
    // is no digit and throws when there is no number at all.
    static int settingsFlags() { return std::stoi(readFile("3d_ini.dat")); }

    std::unique_ptr<Player> player = std::make_unique<Player>();
};

TEST_F(InfoDialog, opensInTheLanguageInForceAndTheSwitchWritesTheSettingsAndRebuildsIt)
{
    // Filled in the first dialog and compared in the two after it, so it has to live outside the
    // steps.
    std::string germanText;
    clickPicture();
    inDialog([&](win::Window* dialog) {
        EXPECT_EQ(player->stage.window, nullptr) << "the player window is closed meanwhile";
        EXPECT_EQ(win::windowText(dialog), "Kuvplay! - Runtime-Player für 3DL-Dateien");
        const win::Rect rect = win::windowRect(dialog);
        const win::Size screen = win::screenSize(app);
        EXPECT_EQ(rect.width, 589);
        EXPECT_EQ(rect.height, 425);
        // Centred with integer division: on a screen 1024 wide, (1024 - 589) / 2 gives 217.
        EXPECT_EQ(rect.x, (screen.width - 589) / 2);
        EXPECT_EQ(win::controlText(dialog, playerInfo::print), "&Drucken");
        EXPECT_TRUE(win::isChecked(dialog, playerInfo::german));
        germanText = win::controlText(dialog, playerInfo::text);
        win::clickControl(dialog, playerInfo::english);
    });
    inDialog([&](win::Window* dialog) {
        EXPECT_EQ(win::windowText(dialog), "Kuvplay! - Runtime-Player for 3DL-Files");
        EXPECT_EQ(win::controlText(dialog, playerInfo::close), "&Exit");
        EXPECT_TRUE(win::isChecked(dialog, playerInfo::english));
        // The switch to English clears the one language bit and leaves the other start options as
        // they were. The file is already written when the rebuilt dialog is up.
        EXPECT_EQ(settingsFlags(), int(startOptionFlags & ~option::german));
        const std::string englishText = win::controlText(dialog, playerInfo::text);
        EXPECT_NE(englishText, germanText);
        // rfind with position 0 tests whether the text starts with the words, without searching
        // the rest.
        EXPECT_EQ(englishText.rfind("1. Quick reference", 0), 0u);
        EXPECT_NE(englishText.find("2. How can I quickly create my own 3D-objects?"), std::string::npos);
        win::clickControl(dialog, playerInfo::german);
    });
    inDialog([&](win::Window* dialog) {
        EXPECT_EQ(settingsFlags(), int(startOptionFlags));
        EXPECT_EQ(win::controlText(dialog, playerInfo::text), germanText);
        EXPECT_EQ(germanText.rfind("1. Bedienung", 0), 0u);
        EXPECT_NE(germanText.find("2. Wie erstelle ich selbst 3D-Objekte?"), std::string::npos);
        win::clickControl(dialog, playerInfo::close);
    });
    then([&] {
        ASSERT_NE(player->stage.window, nullptr) << "playing goes on in a new window";
        EXPECT_EQ(player->infoDialog, nullptr);
        EXPECT_EQ(player->stage.view.alphaDeg, 90);
    });
    closePlayer();
    runPlayer(*player, desktop);
}

// The editor is a shell script that records what it was given. The run checks the print file
// twice: it must exist while the player runs and be gone once runPlayer has returned, with the
// Player object still alive.
TEST_F(InfoDialog, printingHandsATemporaryFileToTheEditorAndLeavesNonameTxtAlone)
{
    writeFile(folder / "noname.txt", "the editor's work");
    // With TMPDIR inside the test folder, the place of the print file can be checked exactly.
    fs::create_directories(folder / "tmp");
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    const fs::path notepad = folder / "fake-notepad";
    // The editor copies the text before it leaves its mark, and the mark appears whole: once
    // the test sees the mark, the player may remove the print file without the copy failing.
    writeFile(notepad, "#!/bin/sh\ncat \"$1\" > \"$0.text\"\nprintf '%s' \"$1\" > \"$0.part\"\n"
                       "mv \"$0.part\" \"$0.called\"\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(notepad, fs::perms::owner_all);
    ::setenv("KUVIX_TEXT_EDITOR", notepad.c_str(), 1);
    ui.answerMessageBox(Answer::Ok);

    clickPicture();
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::print); });
    std::string printed;
    inDialog([&](win::Window* dialog) {
        const fs::path mark = notepad.string() + ".called";
        // The editor runs as a process of its own, so the step polls for its mark, at most 3000
        // times 10 ms, or 30 seconds. The dialog is closed after that, which keeps the player from
        // ending before the copy is made.
        for (int tries = 0; tries < 3000 && !fs::exists(mark); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        printed = readFile(mark);
        EXPECT_TRUE(fs::exists(printed)) << "kept while the player runs";
        win::clickControl(dialog, playerInfo::close);
    });
    closePlayer();
    runPlayer(*player, desktop);
    ::unsetenv("TMPDIR");

    EXPECT_EQ(fs::path(printed).parent_path(), folder / "tmp");
    EXPECT_EQ(fs::path(printed).filename().string().rfind("kuvplay-info-", 0), 0u);
    EXPECT_EQ(fs::path(printed).extension(), ".txt");
    EXPECT_EQ(readFile(notepad.string() + ".text"), playerInfoText(Language::German));
    EXPECT_FALSE(fs::exists(printed)) << "deleted when the player ends";
    EXPECT_EQ(readFile(folder / "noname.txt"), "the editor's work");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Print");
    EXPECT_EQ(ui.shown()[0].buttons, Buttons::OkCancel);
}

// A player ended by SIGTERM or SIGINT ends as a closed one does: the dialog and the show
// close, and the print file handed to the editor is removed.
TEST_F(InfoDialog, aSignalToEndClosesTheDialogAndThePlayerAndRemovesThePrintFile)
{
    // The folder starts empty and /bin/true writes nothing, so counting its entries counts the
    // print files.
    fs::create_directories(folder / "tmp");
    ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    ::setenv("KUVIX_TEXT_EDITOR", "/bin/true", 1);
    ui.answerMessageBox(Answer::Ok);
    // Must come before the raise below: the default action of SIGTERM would end the whole test
    // process.
    win::endOnSignals(app);
    clickPicture();
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::print); });
    // Neither the dialog nor the player is asked to close here; the signal alone has to bring
    // runPlayer to its end.
    inDialog([&](win::Window*) {
        EXPECT_EQ(std::distance(fs::directory_iterator(folder / "tmp"), {}), 1) << "the print file";
        std::raise(SIGTERM);
    });
    runPlayer(*player, desktop);
    ::unsetenv("TMPDIR");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "tmp"), {}), 0) << "the print file is removed";
    EXPECT_TRUE(win::endRequested(app));
}

TEST_F(InfoDialog, anEditorThatCannotStartIsReportedAndACancelStartsNothing)
{
    ::setenv("KUVIX_TEXT_EDITOR", (folder / "no-such-editor").c_str(), 1);
    // One answer per box, in order: Cancel for the first print, Ok for the second, and Ok for the
    // error that follows it. The cancelled print thus adds a single message, the confirmed one
    // two.
    ui.answerMessageBox(Answer::Cancel).answerMessageBox(Answer::Ok).answerMessageBox(Answer::Ok);
    clickPicture();
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::print); });
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::print); });
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::close); });
    closePlayer();
    runPlayer(*player, desktop);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Print: Der Infotext wird an Ihren Texteditor übergeben. Wählen Sie hier im Menü "
                              "'Datei' den Eintrag 'Print' zum Ausdrucken.",
                              "Print: Der Infotext wird an Ihren Texteditor übergeben. Wählen Sie hier im Menü "
                              "'Datei' den Eintrag 'Print' zum Ausdrucken.",
                              "Fehler: Editor '" + (folder / "no-such-editor").string() +
                                  "' konnte nicht gestartet werden. Drucken Sie den Text mit einem Texteditor. WinExec "
                                  "Error = 2"}));
}

// The button state is left untouched here, unlike in clickPicture. Down and up arrive within one
// step, so the dialog has to open from the messages and not from a button found held down later.
TEST_F(InfoDialog, aQuickTapOpensItAndAReleaseAloneDoesNot)
{
    then([this] { win::sendMouse(player->stage.window, win::MessageKind::LeftButtonUp, {20, 20}); });
    then([this] {
        EXPECT_EQ(player->infoDialog, nullptr);
        win::sendMouse(player->stage.window, win::MessageKind::LeftButtonDown, {20, 20});
        win::sendMouse(player->stage.window, win::MessageKind::LeftButtonUp, {20, 20});
    });
    inDialog([&](win::Window* dialog) { win::clickControl(dialog, playerInfo::close); });
    closePlayer();
    runPlayer(*player, desktop);
}

// Calls the printing directly, without a running player or a dialog; the language of the message
// comes from the option flags set here.
TEST_F(InfoDialog, anEmptyTextIsReportedInsteadOfPrinted)
{
    ui.answerMessageBox(Answer::Ok);
    player->stage.settings.optionFlags = 0x36a; // English
    printInfoText(*player, desktop, "");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Info: No infotext available."}));
    EXPECT_TRUE(player->printFiles.empty());
}

} // namespace
} // namespace kuvix::player
