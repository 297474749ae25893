// The film and the tumbling frame by frame, with a control that records every frame and
// ends the show after a given number of end tests.
#include "core/model/scene.h"
#include "win/refresh_pacing.h"
#include "win/window.h"
#include "player/prepare_file.h"
#include "player/show_engine.h"
#include "show_fixture.h"

#include <cmath>

namespace kuvix::player {
namespace {

namespace fs = std::filesystem;

// Checks the movement of the show numerically: the glide between saved views, the tumbling with
// its turning points, and the reading of saved views from text. The engine calls back into a
// Recorder after each frame and at each end test, and the Recorder both keeps what it saw and
// decides when the show stops. The window tests load a small file through open, play it to the end
// in one call and then examine the recorded frames. The keyframe tests at the end need no window
// and check plain calculations.
constexpr double twoPi = 2 * 3.141592653589793;

class Recorder final : public ShowControl {
public:
    // endTests must be at least 1: showOver counts down and stops on exactly 0, which a start at 0
    // would step over.
    Recorder(Stage& stage, int endTests) : stage(stage), endTestsLeft(endTests) {}

    // Stores a copy of the view, as the stage goes on changing its own. The count includes the
    // frame just stored, so leaveAfterFrame counts from 1.
    FrameEnd afterFrame() override
    {
        frames.push_back(stage.view);
        titles.push_back(win::windowText(stage.window));
        return int(frames.size()) == leaveAfterFrame ? FrameEnd::LeaveTransition : FrameEnd::Continue;
    }
    // Notes how many frames had been shown at each test, which reveals where the engine tests.
    // With 3 end tests, the third call ends the show.
    bool showOver() override
    {
        endTestAfterFrame.push_back(int(frames.size()));
        return --endTestsLeft == 0;
    }

    Stage& stage;
    int endTestsLeft;
    // The default matches no frame count, so no transition is left early.
    int leaveAfterFrame = -1;
    std::vector<ViewParams> frames;
    std::vector<std::string> titles;
    std::vector<int> endTestAfterFrame;
};

class ShowEngine : public testing::ShowTest {
protected:
    ShowEngine()
    {
        stage = std::make_unique<Stage>();
        writeFile(folder / "film.3DL", testing::filmObject);
        writeFile(folder / "tumble.3DL", testing::tumblingObject);
    }
    // Closes the window while the stage still exists; members and the fixture's base go after this
    // body.
    ~ShowEngine() override { closeShowWindow(*stage); }

    // The scene is loaded before the view is reset. The window comes from a callback, so resetView
    // receives the means to create one rather than a finished window.
    void open(const std::string& name)
    {
        loadAndPrepare(*stage, name, ReaderVariant::Player, host);
        resetView(*stage, [this] {
            win::WindowSpec spec;
            spec.rect = {0, 0, 400, 300};
            return win::createWindow(app, spec);
        });
    }

    std::unique_ptr<Stage> stage;
};

TEST_F(ShowEngine, aFilmGlidesFromViewToViewAndBackIn50FramesEach)
{
    open("film.3DL");
    const win::Size client = win::clientSize(stage->window);
    // The angles of a saved view depend on the client size, so the expected views are read with
    // the size of the real window.
    const SavedKeyframe one = readKeyframe(stage->scene.presets[0], client.width, client.height);
    const SavedKeyframe two = readKeyframe(stage->scene.presets[1], client.width, client.height);
    // Three end tests make three transitions: one to two, back to one, and towards two again, 150
    // frames in all.
    Recorder recorder(*stage, 3);
    // Waits may have been counted before, so the difference is compared.
    const int waitsBefore = win::refreshWaits(app);
    playScene(*stage, app, recorder);

    ASSERT_EQ(recorder.frames.size(), 150u);
    EXPECT_EQ(win::refreshWaits(app) - waitsBefore, 150) << "every frame waits for the screen's refresh";
    EXPECT_EQ(recorder.endTestAfterFrame, (std::vector<int>{50, 100, 150})) << "tested between transitions only";
    // Leaves out alpha and gamma, which are compared separately for the first frame and checked
    // for their range at the end.
    auto expectAt = [&](std::size_t frame, const ViewKeyframe& view) {
        const ViewParams& seen = recorder.frames[frame];
        EXPECT_NEAR(seen.shiftX, view.shiftX, 1e-9) << frame;
        EXPECT_NEAR(seen.distance, view.distance, 1e-9) << frame;
        EXPECT_NEAR(seen.shiftY, view.shiftY, 1e-9) << frame;
        EXPECT_NEAR(seen.betaDeg, view.betaDeg, 1e-9) << frame;
        EXPECT_NEAR(seen.objectSize, view.objectSize, 1e-9) << frame;
        EXPECT_NEAR(seen.penetrationDepth, view.penetrationDepth, 1e-9) << frame;
        EXPECT_NEAR(seen.focalLength, view.focalLength, 1e-9) << frame;
    };
    // Frame 1 is the from-view; the to-view itself is the first frame of the next transition.
    expectAt(0, one.view);
    EXPECT_NEAR(recorder.frames[0].alpha, one.view.alpha, 1e-9);
    EXPECT_NEAR(recorder.frames[0].gamma, one.view.gamma, 1e-9);
    const ViewKeyframe step = stepBetween(one.view, two.view, 50);
    // Frame 50 has made 49 of the 50 steps: 100 + 49 * 2 = 198. The last step is not drawn as a
    // frame of its own but opens the next transition.
    EXPECT_NEAR(recorder.frames[49].distance, 100 + 49 * step.distance, 1e-9);
    EXPECT_NEAR(recorder.frames[49].distance, 198, 1e-9);
    expectAt(50, two.view);
    expectAt(100, one.view);
    EXPECT_NEAR(recorder.frames[10].beta, recorder.frames[10].betaDeg * 3.141592653589793 / 180, 1e-12);

    // The title names the view being left, from the first frame of each transition on.
    EXPECT_EQ(recorder.titles[0], "Eins");
    EXPECT_EQ(recorder.titles[49], "Eins");
    EXPECT_EQ(recorder.titles[50], "Zwei");
    EXPECT_EQ(recorder.titles[100], "Eins");
    for (const ViewParams& seen : recorder.frames) {
        EXPECT_GE(seen.alpha, 0);
        EXPECT_LE(seen.alpha, twoPi);
        EXPECT_GE(seen.gamma, 0);
        EXPECT_LE(seen.gamma, twoPi);
    }
}

// The single end test comes after frame 10 instead of frame 50, so leaving a transition skips the
// rest of it but not the test.
TEST_F(ShowEngine, aFrameThatLeavesTheTransitionGoesStraightToTheEndTest)
{
    open("film.3DL");
    Recorder recorder(*stage, 1);
    recorder.leaveAfterFrame = 10;
    playScene(*stage, app, recorder);
    EXPECT_EQ(recorder.endTestAfterFrame, (std::vector<int>{10}));
}

TEST_F(ShowEngine, oneSavedViewTumblesWithTheDistanceBetweenAFifthAndThreeTimesItsStart)
{
    // With a single saved view there is nothing to glide to, so the file tumbles although it has
    // an OPTIONS block.
    writeFile(folder / "one.3DL", "OPTIONS\r\nEins,1,100,2,0,10,0,10,0,100,0,0\r\nENDOPTIONS\r\n" +
                                      std::string(testing::tumblingObject));
    open("one.3DL");
    const ViewParams start = stage->view;
    // 400 frames reach both turning points: shrinking by 0.98 falls below a fifth after 80 frames,
    // and growing by 1.02 from there passes three times the start after about 138 more.
    Recorder recorder(*stage, 400);
    playScene(*stage, app, recorder);

    ASSERT_EQ(recorder.frames.size(), 400u);
    EXPECT_EQ(recorder.endTestAfterFrame.front(), 1) << "tumbling tests after every frame";
    EXPECT_NEAR(recorder.frames[0].alpha, start.alpha + 0.1, 1e-12);
    EXPECT_NEAR(recorder.frames[0].beta, start.beta + 0.08, 1e-12);
    // The expected value is wrapped because the start may lie less than 0.12 below a full turn.
    EXPECT_NEAR(recorder.frames[0].gamma, std::fmod(start.gamma + 0.12, twoPi), 1e-12);
    EXPECT_NEAR(recorder.frames[0].distance, start.distance * 0.98, 1e-9);
    double lowest = start.distance, highest = 0;
    for (const ViewParams& seen : recorder.frames) {
        lowest = std::min(lowest, seen.distance);
        highest = std::max(highest, seen.distance);
        for (double angle : {seen.alpha, seen.beta, seen.gamma})
            EXPECT_LE(angle, twoPi);
    }
    EXPECT_LT(lowest, start.distance * 0.2);
    // The direction turns after a limit is passed, not before, so the distance overshoots by less
    // than one step: below a fifth, but not below 0.98 of it.
    EXPECT_GT(lowest, start.distance * 0.2 * 0.98);
    EXPECT_GT(highest, start.distance * 3);
    EXPECT_LT(highest, start.distance * 3 * 1.02);
}

TEST_F(ShowEngine, aDistanceThatReachesTheMinimumExactlyShrinksOneFrameMore)
{
    ViewParams view;
    view.distance = 100;
    // The minimum is written as the same product the first step calculates, so the two doubles are
    // equal to the last bit. Equal does not count as below: the factor stays 0.98, the second step
    // gives 96.04 and turns it to 1.02, and the third gives about 97.96.
    TumblingState tumbling{100 * 0.98, 300, 0.98};
    tumblingStep(view, tumbling);
    EXPECT_EQ(view.distance, tumbling.minDistance);
    EXPECT_EQ(tumbling.distanceFactor, 0.98);
    tumblingStep(view, tumbling);
    EXPECT_LT(view.distance, tumbling.minDistance);
    EXPECT_EQ(tumbling.distanceFactor, 1.02);
    tumblingStep(view, tumbling);
    EXPECT_GT(view.distance, 100 * 0.98 * 0.98);
}

TEST_F(ShowEngine, aResizedWindowGetsABufferOfItsNewClientSize)
{
    open("tumble.3DL");
    win::moveWindow(stage->window, {0, 0, 300, 200});
    drawFrame(*stage, app);
    // The buffer is compared with the client area, not with the 300 x 200 given to moveWindow,
    // which sets the window's rectangle.
    const win::Size client = win::clientSize(stage->window);
    EXPECT_EQ(stage->buffer.width(), client.width);
    EXPECT_EQ(stage->buffer.height(), client.height);
}

// A mouse value is cut to a whole number, limited to 0 .. 1000 and scaled to the client size, plus
// 1 across and 2 down. For 500,500 that is 500 * 640 / 1000 + 1 = 321 and 500 * 480 / 1000 + 2 =
// 242. For 999.9 it is 999 * 640 / 1000, cut to 639, plus 1. At 1000 the pixel lies beyond the
// edge and the angles come out slightly negative; they are not wrapped here.
TEST(ViewKeyframes, theMouseFieldsGiveTheAnglesAndTheDegreeFieldsAreSkipped)
{
    struct Case {
        const char* mouse;
        int mx, my; // the pixel the formula lands on, for a 640 x 480 client area
    } cases[] = {
        {"0,0", 1, 2},
        {"1000,1000", 641, 482},
        {"500,500", 321, 242},
        {"-7,2000", 1, 482},    // clamped to 0 .. 1000
        {"999.9,0.5", 640, 2},  // thousandths rounded down first
    };
    for (const Case& c : cases) {
        // 44 and 66 stand in the two skipped degree fields and must not turn up in the result; the
        // other numbers differ so that a shifted field would show.
        const SavedKeyframe saved = readKeyframe(std::string("K,1,2,3,44,5,66,7,8,9,") + c.mouse, 640, 480);
        EXPECT_DOUBLE_EQ(saved.view.gamma, twoPi * (640 - c.mx) / 640) << c.mouse;
        EXPECT_DOUBLE_EQ(saved.view.alpha, twoPi * (480 - c.my) / 480) << c.mouse;
    }
    const SavedKeyframe saved = readKeyframe("Blick,1,2,3,44,5,66,7,8,9,0,0", 640, 480);
    EXPECT_EQ(saved.keyword, "Blick");
    EXPECT_EQ(saved.view.shiftX, 1);
    EXPECT_EQ(saved.view.distance, 2);
    EXPECT_EQ(saved.view.shiftY, 3);
    EXPECT_EQ(saved.view.betaDeg, 5);
    EXPECT_EQ(saved.view.objectSize, 7);
    EXPECT_EQ(saved.view.penetrationDepth, 8);
    EXPECT_EQ(saved.view.focalLength, 9);
    EXPECT_LT(saved.view.gamma, twoPi);
    EXPECT_LT(saved.view.alpha, twoPi);
}

TEST(ViewKeyframes, aFieldThatIsNoNumberOrIsMissingReadsZero)
{
    // Covers a word, an empty field and a line that breaks off. The 0 after the empty field is a
    // skipped one, so "beta" lands in betaDeg.
    const SavedKeyframe saved = readKeyframe("K,x,2,,0,beta", 640, 480);
    EXPECT_EQ(saved.view.shiftX, 0);
    EXPECT_EQ(saved.view.distance, 2);
    EXPECT_EQ(saved.view.shiftY, 0);
    EXPECT_EQ(saved.view.betaDeg, 0);
    EXPECT_EQ(saved.view.focalLength, 0);
    // The missing mouse field counts as 0, which lands on pixel 1 and so gives 639 of 640 parts of
    // a turn.
    EXPECT_DOUBLE_EQ(saved.view.gamma, twoPi * 639 / 640);
}

} // namespace
} // namespace kuvix::player
