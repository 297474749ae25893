// kuvsaver's configuration and show, driven headless frame by frame: one scripted step
// runs on every frame whose look at the queue finds it empty, and the test clock moves by
// one millisecond per step, so a new file's show is seen as a new start time.
#include "platform/win/cursor.h"
#include "platform/win/profile.h"
#include "platform/win/window.h"
#include "saver/saver_command_line.h"
#include "saver/saver_program.h"
#include "show_fixture.h"
#include "tests/support/run_program.h"

#include <cmath>
#include <cstdio>

namespace kuvix::saver {
namespace {

namespace fs = std::filesystem;

// Tests queue their steps with watch, moveThePointer and plain then calls, and run() plays them in
// that order inside the saver's own frames. What the steps of watch find goes into seen, which the
// test reads once run() has returned. A moved pointer among the steps is what ends a show and lets
// run() return.
class SaverProgram : public player::testing::ShowTest {
protected:
    SaverProgram()
    {
        fs::create_directories(folder / "show");
        // The final slash lets a file name be put straight behind the folder; tests about a
        // missing slash set their own value.
        saver->showFolder = (folder / "show").string() + "/";
        saver->stage.settings.optionFlags = player::startOptionFlags;
    }

    struct Seen {
        std::uint32_t fileStart;
        std::string name;
        std::string title;
        int frame; // of the film transition, from the view's shiftX (1 .. 50), else 0
    };

    // Steps for `frames` frames; each notes what is on show and may act.
    void watch(int frames, std::function<void(const Seen&)> act = {})
    {
        // Nothing runs yet: each pass queues one step with its own copy of act. Whatever act
        // captures by reference must therefore live until run() has returned, not just until watch
        // has.
        for (int i = 0; i < frames; ++i)
            then([this, act] {
                // The clock moves before the sample is taken, so a file that starts in a later
                // step gets another start time. With a clock at rest two shows of the same file
                // would look like one to shows().
                ++now;
                const player::Stage& stage = saver->stage;
                // The film's shiftX goes from 1 to 11 leaving "Eins" and back leaving "Zwei", 0.2 a frame.
                const std::string title = win::windowText(stage.window);
                const double shift = stage.view.shiftX;
                // Leaving "Eins" at shiftX 5.8 gives (5.8 - 1) / 0.2 = 24, so frame 25; leaving
                // "Zwei" at 1.2 gives (11 - 1.2) / 0.2 = 49, so frame 50. Rounding is needed
                // because 0.2 has no exact binary value and a plain cast could fall one short. A
                // scene with fewer than two presets has no transition and counts as 0.
                const int frame = stage.scene.presets.size() < 2 ? 0
                                  : title == "Eins"              ? int(std::lround((shift - 1) / 0.2)) + 1
                                                                 : int(std::lround((11 - shift) / 0.2)) + 1;
                seen.push_back({saver->timer.start, saver->currentName, title, frame});
                // The reference points into seen and holds only until the next push_back, so act
                // may read it but must not keep it.
                if (act)
                    act(seen.back());
            });
    }
    // The message is only queued here; the show takes it at a later look at the queue, so its
    // effect is seen in later steps, not in the one that posts it.
    void post(win::MessageKind kind)
    {
        win::Message message;
        message.window = saver->stage.window;
        message.kind = kind;
        message.key = 'A';
        win::postMessage(app, message);
    }
    void moveThePointer()
    {
        then([this] { win::setCursorPos(app, 10, 10); });
    }
    // A show counts once at least one sample fell into it: start times 5, 5, 9 give 1 for the
    // first sample plus one change, so 2.
    std::size_t shows() const
    {
        std::size_t count = seen.empty() ? 0 : 1;
        for (std::size_t i = 1; i < seen.size(); ++i)
            count += seen[i].fileStart != seen[i - 1].fileStart;
        return count;
    }
    void run() { runSaver(*saver, desktop); }

    std::unique_ptr<SaverState> saver = std::make_unique<SaverState>();
    // Samples of several run() calls in one test follow each other here, so front() belongs to the
    // first run and back() to the latest.
    std::vector<Seen> seen;
};

// The rows also fix which argument wins: help and the foreign window go before a configuration
// request, and an unknown option spoils the line even when "/c" follows it. A bad or absent window
// number is Invalid, while a --folder without its value is Wrong.
TEST_F(SaverProgram, commandLinesChooseConfigurationOrShow)
{
    struct Case {
        std::vector<std::string> arguments;
        SaverAction action;
    } cases[] = {
        {{"/c"}, SaverAction::Configure},
        {{"/C"}, SaverAction::Configure},
        {{"/c:1234"}, SaverAction::Configure},
        {{"-c"}, SaverAction::Configure},
        {{"x", "/C"}, SaverAction::Configure},
        {{"/s"}, SaverAction::Show},
        {{"-s"}, SaverAction::Show},
        {{}, SaverAction::Show},
        {{"--root"}, SaverAction::ShowInForeignWindow},
        {{"-root", "/c"}, SaverAction::ShowInForeignWindow},
        {{"-window-id", "0x1c00004"}, SaverAction::ShowInForeignWindow},
        {{"--window-id", "29360132"}, SaverAction::ShowInForeignWindow},
        {{"--window-id", "window"}, SaverAction::Invalid},
        {{"--window-id"}, SaverAction::Invalid},
        {{"--help"}, SaverAction::Help},
        {{"/c", "-h"}, SaverAction::Help},
        {{"--version"}, SaverAction::Version},
        {{"--bogus"}, SaverAction::Wrong},
        {{"-x", "/c"}, SaverAction::Wrong},
        {{"--folder"}, SaverAction::Wrong},
        {{"--root", "--user-folder", "--folder", "/c"}, SaverAction::ShowInForeignWindow},
    };
    for (const Case& c : cases) {
        // The joined arguments serve only to name the row in a failure message.
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        EXPECT_EQ(parseSaverCommand(c.arguments).action, c.action) << line;
    }
    // Both spellings are the same window: 0x1c00004 is 29360132.
    EXPECT_EQ(parseSaverCommand({"-window-id", "0x1c00004"}).windowId, 0x1c00004u);
    EXPECT_EQ(parseSaverCommand({"--window-id", "29360132"}).windowId, 29360132u);

    // A folder or files to show are names, whatever letters they start with: a folder
    // that exists is no configuration request.
    const std::string cdrom = (folder / "cdrom").string();
    std::filesystem::create_directories(cdrom);
    // The "--" ends the options, so "-odd.3DL" becomes an operand despite its dash, and the "--"
    // itself is not among the operands.
    const SaverCommand named = parseSaverCommand({"-s", cdrom, "--user-folder", "--", "-odd.3DL"});
    EXPECT_EQ(named.action, SaverAction::Show);
    EXPECT_EQ(named.operands, (std::vector<std::string>{cdrom, "-odd.3DL"}));
    EXPECT_TRUE(named.userFolder);
    // The word after --folder is its value even if it would be a configuration request by itself.
    EXPECT_EQ(parseSaverCommand({"--folder", "/c"}).folder, "/c");

    // The program's path holds "/c" on purpose: if argv[0] were read as an argument, it could pass
    // for a configuration request.
    const char* argv[] = {"/usr/local/cbin/kuvsaver", "-s"};
    EXPECT_EQ(parseSaverCommand(commandArguments(2, argv)).action, SaverAction::Show) << "argv[0] is not read";
    EXPECT_TRUE(commandArguments(1, argv).empty());
}

TEST_F(SaverProgram, theForeignWindowIsTheGivenOneElseXscreensaversElseTheRoot)
{
    const SaverCommand given = parseSaverCommand({"--window-id", "0x20"});
    const SaverCommand root = parseSaverCommand({"--root"});
    // The number from the command line wins over the text, and the text over the root window. The
    // text may be hexadecimal or decimal: "0x30" and "48" both give 48.
    EXPECT_EQ(foreignWindowFor(given, "0x30", 0x40u), 0x20u);
    EXPECT_EQ(foreignWindowFor(root, "0x30", 0x40u), 0x30u);
    EXPECT_EQ(foreignWindowFor(root, "48", 0x40u), 48u);
    EXPECT_EQ(foreignWindowFor(root, nullptr, 0x40u), 0x40u);
    EXPECT_EQ(foreignWindowFor(root, "", std::nullopt), std::nullopt);
}

TEST_F(SaverProgram, withoutAnX11DisplayTheXscreensaverModeFailsWithALine)
{
    // The program runs as a process of its own, since its exit code and its error output can only
    // be seen from outside.
    const test::ProgramResult result = test::runProgram(KUVSAVER, {"--root"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("kuvsaver: "), std::string::npos) << result.err;
    EXPECT_EQ(test::runProgram(KUVSAVER, {"--window-id", "nothing"}).exitCode, 1);
}

TEST_F(SaverProgram, configurationStoresTheAnswerAsTypedAndKeepsTheEntryOnEmptyOrCancel)
{
    saver->showFolder = readShowFolder("");
    EXPECT_EQ(saver->showFolder, (folder / "windows").string() + "/") << "the Windows folder by default";
    // As the program starts: the flags' German texts until a settings file says otherwise.
    ui.setLanguage(saver->stage.settings.language());
    // One answer for each of the three configureSaver calls below, in their order. Only the first
    // brings a path, and the entry must still hold it after the other two.
    ui.answerInputBox("/data/3D").answerInputBox("").answerInputBox("");
    configureSaver(*saver, desktop);
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), "/data/3D") << "no slash is added";
    // Reading the entry back makes the stored path the proposal of the next input box, which the
    // check of shown()[1].initial relies on.
    saver->showFolder = readShowFolder("");
    configureSaver(*saver, desktop);
    configureSaver(*saver, desktop);
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), "/data/3D");
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].title, "Kuvix!-Show Screensaver");
    EXPECT_EQ(ui.shown()[0].text, "Input 3DL-path:");
    EXPECT_EQ(ui.shown()[0].language, Language::English) << "its buttons speak the prompt's language";
    EXPECT_EQ(ui.shown()[1].initial, "/data/3D");
}

TEST_F(SaverProgram, aFolderWithoutAFinalSlashIsAPlainPrefixOfTheNames)
{
    // No folder "3D" exists, so the text stays a prefix: "3D" takes in "3Da.3DL" and leaves out
    // "b.3DL".
    saver->showFolder = (folder / "show" / "3D").string();
    writeFile(folder / "show" / "3Da.3DL", player::testing::tumblingObject);
    writeFile(folder / "show" / "b.3DL", player::testing::tumblingObject);
    watch(1);
    moveThePointer();
    run();
    EXPECT_EQ(saver->files, (std::vector<std::string>{"3Da.3DL"}));
    EXPECT_EQ(seen.front().title, "Kuvix! Show Screen Saver presents: 3Da.3DL");

    // Prefix and name join to "3D" + "demo.3dl", so this file counts as the demo file and wins
    // over "3Da.3DL".
    writeFile(folder / "show" / "3Ddemo.3dl", player::testing::tumblingObject);
    // The moved pointer of the first run left this flag set; it has to be cleared before the same
    // state can show again.
    saver->stopRequested = false;
    watch(1);
    moveThePointer();
    run();
    EXPECT_EQ(seen.back().title, "Kuvix! Show Screen Saver presents: DEMO.3DL");
}

// A folder is a folder with or without its final "/": all its files take part.
TEST_F(SaverProgram, aFolderNamedWithoutItsFinalSlashIsThatFolder)
{
    saver->showFolder = (folder / "show").string();
    for (const char* name : {"a.3DL", "b.3dl", "c.3DL", "d.3DL"})
        writeFile(folder / "show" / name, player::testing::tumblingObject);
    watch(1);
    moveThePointer();
    run();
    EXPECT_EQ(saver->files.size(), 4u);
    // The slash is added in the saver's state, unlike in the stored entry, which keeps the text as
    // typed.
    EXPECT_EQ(saver->showFolder, (folder / "show").string() + "/");
}

// Without DEMOSTRING the show is of the installed demonstration objects: setup's folder, as
// the installation marker names it, else share/kuvix/demo beside the program, else (when
// neither holds a 3DL file) the Windows folder; an entry, once there, is taken as it is.
TEST_F(SaverProgram, withoutAnEntryTheInstalledObjectsAreShown)
{
    const fs::path windows = folder / "windows";
    const fs::path installed = folder / "home" / "3d_2.0";
    const fs::path bin = folder / "usr" / "bin";
    const fs::path shared = folder / "usr" / "share" / "kuvix" / "demo";
    fs::create_directories(installed);
    fs::create_directories(bin);
    fs::create_directories(shared);
    writeFile(shared / "VASE.3DL", player::testing::tumblingObject);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string executableDir;
        std::string expected;
    };
    // The rows build on each other and must keep their order: the marker written in the third is
    // still there for the fourth, and the object added in the fourth is there for the fifth. So
    // the installation folder is seen to win over the shared one, and the entry over both.
    const std::vector<Case> cases{
        {"no marker, no program folder", [] {}, "", windows.string() + "/"},
        {"the shared demo folder", [] {}, bin.string(), shared.string() + "/"},
        {"a marker whose folder holds no object",
         [&] { writeFile(windows / "Kuvix!20.inf", installed.string() + "/,Kuvix!20.exe\r\n"); }, "",
         windows.string() + "/"},
        {"the installation folder",
         [&] { writeFile(installed / "HAUS.3DL", player::testing::tumblingObject); }, bin.string(),
         installed.string() + "/"},
        {"an entry", [] { win::writeProfileString("Kuvix!-Show", "DEMOSTRING", "/data/3D"); }, bin.string(),
         "/data/3D"},
    };
    for (const Case& c : cases) {
        c.arrange();
        EXPECT_EQ(readShowFolder(c.executableDir), c.expected) << c.what;
    }
}

TEST_F(SaverProgram, demo3dlWinsWithoutATimeLimitInAMaximisedWindowOnTop)
{
    writeFile(folder / "show" / "demo.3dl", player::testing::tumblingObject);
    writeFile(folder / "show" / "other.3DL", player::testing::filmObject);
    // This first step pushes the clock on by 100000 ms, far beyond the thirty seconds after which
    // another file would be chosen. The three samples after it must still carry the same start
    // time.
    watch(1, [this](const Seen&) {
        win::Window* window = saver->stage.window;
        EXPECT_TRUE(win::isTopmost(window));
        EXPECT_EQ(win::showState(window), win::ShowState::Maximised);
        const win::Size screen = win::screenSize(app);
        EXPECT_EQ(win::getCursorPos(app), (win::Point{screen.width - 1, screen.height - 1})) << "parked";
        EXPECT_EQ(saver->stage.settings.optionFlags, player::startOptionFlags) << "no settings file";
        now += 100000;
    });
    watch(3);
    moveThePointer();
    run();
    EXPECT_EQ(seen.front().title, "Kuvix! Show Screen Saver presents: DEMO.3DL");
    EXPECT_EQ(shows(), 1u);
    // With a demo file found, the other names are not even collected, although "other.3DL" lies
    // beside it.
    EXPECT_TRUE(saver->files.empty());
}

TEST_F(SaverProgram, aKeyMovesOnOnlyWhenTakenRightAfterTheLastFrameOfATransition)
{
    writeFile(folder / "show" / "film.3DL", player::testing::filmObject);
    bool midKey = false, lastKey = false;
    // The parameter hides the fixture's clock of the same name: inside this step now is the
    // sample. The two flags make each key go out once, as the frame numbers come round again in
    // later transitions.
    watch(120, [&](const Seen& now) {
        if (now.frame == 25 && !midKey) {
            midKey = true;
            post(win::MessageKind::KeyDown);
        } else if (now.frame == 50 && now.title == "Zwei" && !lastKey) {
            lastKey = true;
            post(win::MessageKind::Character);
        }
    });
    moveThePointer();
    run();
    ASSERT_TRUE(lastKey);
    EXPECT_EQ(shows(), 2u);
    // The key in the middle was taken without effect: the film went on into its second transition.
    const auto second = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.title == "Zwei"; });
    EXPECT_NE(second, seen.end());
    // A transition has 50 frames, so "Zwei" is due soon after the 50th sample. Had the key at
    // frame 25 started the film again, "Zwei" would come only after about 75, beyond the limit of
    // 60.
    EXPECT_LT(second - seen.begin(), 60);
    EXPECT_EQ(saver->currentName, "film.3DL") << "the one file is chosen every time";
}

TEST_F(SaverProgram, aKeyOrAButtonInTumblingMovesOnAfterTheFrameAndAMovedPointerEndsTheProgram)
{
    writeFile(folder / "show" / "a.3DL", player::testing::tumblingObject);
    watch(3);
    // Steps queued directly with then use up a frame but leave no sample and do not move the
    // clock.
    then([this] { post(win::MessageKind::KeyDown); });
    watch(3);
    then([this] {
        win::setButtonState(app, win::MouseButton::Left, win::ButtonState::Down);
        post(win::MessageKind::LeftButtonDown);
    });
    watch(3, [this](const Seen&) { win::setButtonState(app, win::MouseButton::Left, win::ButtonState::Up); });
    moveThePointer();
    watch(5); // not reached: the program has ended
    run();
    // Three groups of three samples; the five steps behind the moved pointer add none.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(shows(), 3u);
    EXPECT_TRUE(saver->stopRequested);
    EXPECT_EQ(saver->stage.window, nullptr);
}

TEST_F(SaverProgram, afterThirtySecondsAnotherFileOfTheFirstHundredIsChosen)
{
    for (int i = 0; i < 120; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d.3DL", i);
        writeFile(folder / "show" / name, player::testing::tumblingObject);
    }
    // A fixed seed makes the choice of files the same in each run of the test.
    saver->random.seed(7);
    std::vector<std::string> names;
    for (int round = 0; round < 20; ++round) {
        watch(1, [&](const Seen& now) {
            names.push_back(now.name);
            // One millisecond more than thirty seconds ends the present show, so the next step
            // already samples another one: 20 rounds give 20 shows. The name is noted before the
            // jump and belongs to the show that is ending.
            this->now += 30001;
        });
    }
    moveThePointer();
    run();
    ASSERT_EQ(saver->files.size(), 100u);
    EXPECT_EQ(names.size(), 20u);
    for (const std::string& name : names)
        EXPECT_LT(name, "f100.3DL");
    EXPECT_EQ(shows(), 20u);
}

TEST_F(SaverProgram, withoutAnyFileTheGermanMessageNamesTheFolder)
{
    // No step is queued, as without a file there is no frame to run one; the message box is the
    // one thing to answer.
    ui.answerMessageBox(Answer::Ok);
    run();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Kuvplay! Meldung: Weder Datei 'DEMO.3DL' noch alternative "
                                                    "3DL-Dateien im Pfad " + saver->showFolder + " gefunden."}));
}

TEST_F(SaverProgram, inAForeignWindowThatCannotBeHadTheShowFailsAtItsBoundary)
{
    // Offscreen there is no X11 display: the window cannot be embedded.
    writeFile(folder / "show" / "a.3DL", player::testing::tumblingObject);
    saver->where = SaverWindow::Foreign;
    saver->foreignWindow = 0x400001;
    // The failure comes out of runSaver as an exception, and no dialog is scripted for it.
    EXPECT_THROW(run(), std::runtime_error);
}

} // namespace
} // namespace kuvix::saver
