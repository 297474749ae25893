// kuvplay's start-up and its cycle through the files, driven headless frame by frame.
#include "core/settings_io.h"
#include "platform/win/window.h"
#include "player/player_program.h"
#include "player/prepare_file.h"
#include "show_fixture.h"
#include "tests/support/deadline.h"

#include <cstdio>
#include <sys/stat.h>

namespace kuvix::player {
namespace {

namespace fs = std::filesystem;

// Runs the whole player against a folder of small files and a clock the tests move by hand, and
// notes which file is on show in each frame. The steps queued by watch and closeWindow are carried
// out during run, one per frame, so the order of queueing is the order of events. A step notes the
// file before it calls its callback, so a clock moved in one frame shows its effect in the next
// one at the earliest. Tests that run the player more than once put a new Player in place and
// clear the notes.
class PlayerProgram : public testing::ShowTest {
protected:
    // One step per frame for `frames` frames, each noting the file on show and its title.
    void watch(int frames, std::function<void(int)> atFrame = {})
    {
        // Frames count from 1 but the notes are indexed from 0: what frame 51 showed is shown[50].
        // The callback is copied into each step, since the steps run after watch has returned.
        for (int frame = 1; frame <= frames; ++frame)
            then([this, frame, atFrame] {
                shown.push_back(player->stage.settings.currentFileName);
                titles.push_back(win::windowText(player->stage.window));
                if (atFrame)
                    atFrame(frame);
            });
    }
    void closeWindow()
    {
        then([this] { win::requestClose(player->stage.window); });
    }
    int run() { return runPlayer(*player, desktop); }

    std::unique_ptr<Player> player = std::make_unique<Player>();
    std::vector<std::string> shown;
    std::vector<std::string> titles;
};

// The time runs out in frame 10, 30001 ms after the start, yet a.3DL stays until its transition of
// 50 frames is complete. Frame 51 is the first with the next file.
TEST_F(PlayerProgram, theThirtySecondsAreTestedOnlyBetweenFilmTransitions)
{
    writeFile(folder / "a.3DL", testing::filmObject);
    writeFile(folder / "b.3DL", testing::tumblingObject);
    now = 5000;
    watch(52, [this](int frame) {
        if (frame == 10)
            now += 30001;
    });
    closeWindow();
    EXPECT_EQ(run(), 0);

    ASSERT_EQ(shown.size(), 52u);
    EXPECT_EQ(shown[49], "a.3DL") << "the transition runs to its 50th frame";
    EXPECT_EQ(shown[50], "b.3DL");
    EXPECT_EQ(titles[50], "Kuvplay! presents: b.3DL");
    EXPECT_TRUE(player->windowClosed);
}

// The file is written in lower case and found as DEMO.3DL. Five jumps of 100 seconds would each
// end a normal turn, but the file stays on show and the list of files stays empty.
TEST_F(PlayerProgram, demo3dlPlaysWithoutATimeLimitAndOthersAreNotListed)
{
    writeFile(folder / "demo.3dl", testing::tumblingObject);
    writeFile(folder / "other.3DL", testing::filmObject);
    watch(5, [this](int) { now += 100000; });
    closeWindow();
    run();
    EXPECT_EQ(shown, std::vector<std::string>(5, "DEMO.3DL"));
    EXPECT_EQ(titles.front(), "Kuvplay! presents: DEMO.3DL");
    EXPECT_TRUE(player->files.empty());
}

// What the command line gives: a folder takes the current folder's place (its DEMO.3DL
// or its listing); files are played instead of any folder's, one alone for ever.
TEST_F(PlayerProgram, aGivenFolderOrGivenFilesArePlayedInsteadOfTheCurrentFolder)
{
    fs::create_directories(folder / "show");
    writeFile(folder / "here.3DL", testing::tumblingObject);
    writeFile(folder / "show/b.3DL", testing::tumblingObject);
    writeFile(folder / "show/a.3DL", testing::tumblingObject);
    // The slash at the end matters: the expected names are this string with the file name put
    // directly behind it.
    const std::string show = (folder / "show").string() + "/";
    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> files;
        std::vector<std::string> expected; // the files on show, one per 30-second turn
    };
    // The folder's files come in order of name although b.3DL was written first, and after the
    // last one the list starts again.
    const Case cases[] = {
        {"a folder", show, {}, {show + "a.3DL", show + "b.3DL", show + "a.3DL"}},
        {"two files", "", {"here.3DL", show + "b.3DL"}, {"here.3DL", show + "b.3DL", "here.3DL"}},
        {"one file, for ever", "", {show + "b.3DL"}, {show + "b.3DL", show + "b.3DL", show + "b.3DL"}},
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>();
        player->folder = c.folder;
        player->givenFiles = c.files;
        shown.clear();
        // Each frame uses up a whole turn of more than 30 seconds, so three frames show three
        // turns.
        watch(3, [this](int) { now += 30001; });
        closeWindow();
        EXPECT_EQ(run(), 0) << c.what;
        EXPECT_EQ(shown, c.expected) << c.what;
    }
    // Written after the cases above, since a DEMO.3DL in the folder would have taken the place of
    // its listing.
    writeFile(folder / "show/demo.3dl", testing::tumblingObject);
    player = std::make_unique<Player>();
    player->folder = show;
    shown.clear();
    watch(2, [this](int) { now += 30001; });
    closeWindow();
    run();
    EXPECT_EQ(shown, std::vector<std::string>(2, show + "DEMO.3DL")) << "the folder's DEMO.3DL alone";
}

// The film's transition would run to frame 50, but the close comes after frame 10. The five steps
// queued behind it must still be pending at the end, which proves that no further frame was
// played.
TEST_F(PlayerProgram, closingTheWindowInATransitionEndsTheProgramAfterThatFrame)
{
    writeFile(folder / "a.3DL", testing::filmObject);
    watch(10);
    closeWindow();
    watch(5); // never reached: the program has ended
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_TRUE(win::idleStepsPending(app));
    EXPECT_EQ(player->stage.window, nullptr);
}

TEST_F(PlayerProgram, onlyTheFirstHundredListedFilesArePlayed)
{
    for (int i = 0; i < 120; ++i) {
        char name[16];
        // The zeros in front make the order by name the order by number: of f000 to f119, the
        // first hundred end at f099.
        std::snprintf(name, sizeof name, "f%03d.3DL", i);
        writeFile(folder / name, testing::tumblingObject);
    }
    closeWindow();
    run();
    ASSERT_EQ(player->files.size(), 100u);
    EXPECT_EQ(player->files.front(), "f000.3DL");
    EXPECT_EQ(player->files.back(), "f099.3DL");
}

// No step is queued to close a window; the run has to end by itself once the message is answered.
TEST_F(PlayerProgram, withoutAny3dlFileTheGermanMessageEndsTheProgram)
{
    writeFile(folder / "3d_ini.dat", "2\r\n"); // English, but it is not read before the message
    ui.answerMessageBox(Answer::Ok);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Kuvplay! Meldung: Weder Datei 'DEMO.3DL' noch alternative 3DL-Dateien gefunden."}));
}

// Mesh models are listed with the 3DL files and shown tumbling, without the import's summary
// stopping the show; other files are not listed.
TEST_F(PlayerProgram, meshModelsArePlayedBesideThe3dlFiles)
{
    writeFile(folder / "a.3DL", testing::tumblingObject);
    // Four corner points and two triangles, hence the planeCount of 2 expected below.
    writeFile(folder / "b.obj", "v 0 0 0\nv 10 0 0\nv 0 10 0\nv 0 0 10\nf 1 2 3\nf 1 2 4\n");
    writeFile(folder / "c.txt", "nothing to show");
    // A solid without a single facet. It is listed all the same, so the listing does not depend on
    // what the file holds, and the capital letters of the ending do not matter.
    writeFile(folder / "d.STL", "solid x\nendsolid x\n");
    watch(1);
    closeWindow();
    run();
    EXPECT_EQ(player->files, (std::vector<std::string>{"a.3DL", "b.obj", "d.STL"}));
    // The second argument limits the list: two of the three files come back.
    EXPECT_EQ(showFiles({}, 2), (std::vector<std::string>{"a.3DL", "b.obj"}));
    // Loads the model directly, because the run above showed just a.3DL. The check for messages
    // comes last so that it covers this load too.
    loadAndPrepare(player->stage, "b.obj", ReaderVariant::Player, desktop.host);
    EXPECT_EQ(player->stage.scene.planeCount, 2);
    EXPECT_TRUE(messages().empty()) << messages().front();
}

// The listing ignores case, so the reader must too: a saved view puts OPTIONS in front.
TEST_F(PlayerProgram, aLowerCaseFileWithSavedViewsIsLoadedAndPlaysAsAFilm)
{
    writeFile(folder / "haus.3dl", testing::filmObject);
    watch(1);
    closeWindow();
    run();
    EXPECT_EQ(player->stage.scene.presets.size(), 2u);
    EXPECT_EQ(player->stage.scene.pointCount, 4);
    // A film's title is the name of the saved view, not the "presents" line with the file name.
    EXPECT_EQ(titles, (std::vector<std::string>{"Eins"}));
}

TEST_F(PlayerProgram, aFileStartedWhenTheClockReadsZeroOrNearItsWrapStillEndsAfterThirtySeconds)
{
    // The second start lies 4096 ms before the 32-bit clock wraps. After 29999 ms it reads 25903,
    // less than at the start, and the elapsed time must still come out right. A start at 0 must
    // count as a real time.
    for (std::uint32_t start : {0u, 0xFFFFF000u}) {
        SCOPED_TRACE(start);
        writeFile(folder / "a.3DL", testing::tumblingObject);
        writeFile(folder / "b.3DL", testing::tumblingObject);
        player = std::make_unique<Player>();
        shown.clear();
        titles.clear();
        now = start;
        watch(3, [this, start](int frame) {
            // Set after the frame was noted, so the value decides about the next frame. At exactly
            // 30000 ms the third frame still shows a.3DL; 30001 ms brings b.3DL in the fourth.
            now = start + (frame == 1 ? 29999u : frame == 2 ? 30000u : 30001u);
        });
        watch(1);
        closeWindow();
        run();
        EXPECT_EQ(shown, (std::vector<std::string>{"a.3DL", "a.3DL", "a.3DL", "b.3DL"}));
    }
}

// One file fills both turns. The first runs without a settings file, writes one and lets its time
// run out; loading the same file again must then pick up the new flags.
TEST_F(PlayerProgram, theSettingsFileIsReadBeforeEveryFileAndAMissingOneKeepsTheStartOptions)
{
    writeFile(folder / "a.3DL", testing::tumblingObject);
    watch(1, [this](int) {
        EXPECT_EQ(player->stage.settings.optionFlags, startOptionFlags);
        EXPECT_EQ(player->stage.render.optionFlags & option::labels, 0u);
        EXPECT_EQ(player->stage.view.eyeAngle, 0);
        Settings settings;
        settings.optionFlags = 0x36a | option::stereo;
        ViewParams view;
        // A true result means failure here, hence ASSERT_FALSE.
        ASSERT_FALSE(writeSettings("3d_ini.dat", settings, view, player->stage.scene));
        now += 40000;
    });
    watch(1, [this](int) {
        EXPECT_EQ(player->stage.settings.optionFlags, 0x36au | option::stereo);
        // The settings keep the flags as read while the flags used for drawing differ: labels stay
        // off and the eye angle stays 0 even with the stereo option set.
        EXPECT_EQ(player->stage.render.optionFlags & option::labels, 0u) << "discs only";
        EXPECT_EQ(player->stage.view.eyeAngle, 0) << "always mono";
    });
    closeWindow();
    run();
    EXPECT_EQ(shown.size(), 2u);
}

// A DEMO.3DL and a settings file that are FIFOs nobody writes to: the player neither waits
// for a writer nor stops; it says the file cannot be read and plays the start object.
TEST_F(PlayerProgram, aFifoAsDemoFileOrSettingsFileIsRefusedAtOnce)
{
    // Opening a FIFO for reading normally blocks until a writer comes, so a mistake here would
    // hang instead of failing. The named object keeps the time limit in force to the end of the
    // test.
    const kuvix::testing::Deadline deadline(30);
    ASSERT_EQ(::mkfifo((folder / "DEMO.3DL").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "3d_ini.dat").c_str(), 0600), 0);
    ui.answerMessageBox(Answer::Ok);
    watch(1);
    closeWindow();
    EXPECT_EQ(run(), 0);
    // One message for two unreadable files: the settings file is passed over without a word.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("DEMO.3DL"), std::string::npos) << messages()[0];
    EXPECT_EQ(player->stage.scene.pointCount, 53) << "the start object";
    EXPECT_EQ(shown, std::vector<std::string>{"DEMO.3DL"});
}

} // namespace
} // namespace kuvix::player
