/*
 * Moves a loaded scene frame by frame until the ShowControl ends the show, gliding between saved
 * views or tumbling. Both loops change stage.view, have drawFrame show it, and then call
 * afterFrame. Their progress is kept in stage.film and stage.tumbling, which each loop sets up
 * anew when it starts. The window must be open beforehand, because its size and pixel ratio are
 * asked for while drawing.
 */
#include "player/show_engine.h"

#include "win/refresh_pacing.h"
#include "win/window.h"

namespace kuvix::player {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 2 * pi;

// Each angle is brought back once per frame; a film step never reaches a full turn.
void wrapFilmAngles(ViewParams& view)
{
    // Wrapping changes the view but not film.step, so the glide goes on at the same pace: with a
    // step of 1, betaDeg 360 stays and 361 becomes 1.
    if (view.alpha > twoPi)
        view.alpha -= twoPi;
    if (view.gamma > twoPi)
        view.gamma -= twoPi;
    if (view.betaDeg > 360)
        view.betaDeg -= 360;
    if (view.alpha < 0)
        view.alpha += twoPi;
    if (view.betaDeg < 0)
        view.betaDeg += 360;
    if (view.gamma < 0)
        view.gamma += twoPi;
}

// The transition to the saved view numbered next preset: the title names the view being
// left, whose values the nine fields start from.
void beginTransition(Stage& stage)
{
    FilmState& film = stage.film;
    // The title needs the old keyword, so it is set before fromKeyword is overwritten with the
    // target's.
    win::setWindowText(stage.window, film.fromKeyword);
    const win::Size client = win::clientSize(stage.window);
    SavedKeyframe to = readKeyframe(stage.scene.presets[std::size_t(film.nextPreset - 1)], client.width,
                                    client.height);
    film.fromKeyword = std::move(to.keyword);
    film.toView = to.view;
    film.step = stepBetween(film.fromView, film.toView, framesPerTransition);
    // Starting from the exact values drops the rounding and wrapping gathered during the last
    // transition.
    setKeyframe(stage.view, film.fromView);
}

} // namespace

void drawFrame(Stage& stage, win::Application& app)
{
    // Drawn at the screen's pixels; the view itself is kept in the window's units.
    const win::Size device = win::deviceClientSize(stage.window);
    if (device.width != stage.buffer.width() || device.height != stage.buffer.height())
        stage.buffer = gdi::RasterCanvas(device.width, device.height);
    stage.render.pixelScale = win::devicePixelRatio(stage.window);
    drawScene(stage.buffer, stage.scene, stage.view, stage.render, stage.scratch);
    win::bitBlt(stage.window, 0, 0, stage.buffer);
    win::waitForNextRefresh(app);
}

void playScene(Stage& stage, win::Application& app, ShowControl& control)
{
    if (stage.scene.presets.size() >= 2)
        playFilm(stage, app, control);
    else
        tumble(stage, app, control);
}

void playFilm(Stage& stage, win::Application& app, ShowControl& control)
{
    FilmState& film = stage.film;
    ViewParams& view = stage.view;
    const win::Size client = win::clientSize(stage.window);
    SavedKeyframe first = readKeyframe(stage.scene.presets.front(), client.width, client.height);
    film.fromView = first.view;
    film.fromKeyword = std::move(first.keyword);
    // Needs at least two saved views, which playScene has checked; the second is the first target.
    film.nextPreset = 2;
    const auto views = std::int16_t(stage.scene.presets.size());
    for (;;) {
        beginTransition(stage);
        for (int frame = 1; frame <= framesPerTransition; ++frame) {
            wrapFilmAngles(view);
            // Keyframes carry beta in degrees, so the radians are derived again after wrapping.
            view.beta = view.betaDeg * pi / 180;
            drawFrame(stage, app);
            if (control.afterFrame() == FrameEnd::LeaveTransition)
                break;
            // The step follows the drawing: frame 1 shows fromView itself and frame 50 shows it 49
            // steps on. The target is drawn as the next transition's first frame.
            addKeyframe(view, film.step);
        }
        film.fromView = film.toView;
        // With three views the targets run 2, 3, 1, 2.
        film.nextPreset = film.nextPreset == views ? 1 : std::int16_t(film.nextPreset + 1);
        if (control.showOver())
            return;
    }
}

void tumblingStep(ViewParams& view, TumblingState& tumbling)
{
    view.alpha += 0.1;
    view.beta += 0.08;
    view.gamma += 0.12;
    view.distance *= tumbling.distanceFactor;
    // Strict tests: a distance that reaches a bound exactly goes on one frame more.
    if (view.distance > tumbling.maxDistance)
        tumbling.distanceFactor = 0.98;
    // The factor turns after the bound is passed: from 100, with the minimum at 20, the 80th frame
    // reaches about 19.9 and the next one grows.
    if (view.distance < tumbling.minDistance)
        tumbling.distanceFactor = 1.02;
    for (double* angle : {&view.alpha, &view.beta, &view.gamma})
        if (*angle > twoPi)
            *angle -= twoPi;
}

void tumble(Stage& stage, win::Application& app, ShowControl& control)
{
    TumblingState& tumbling = stage.tumbling;
    ViewParams& view = stage.view;
    tumbling.minDistance = view.distance * 0.2;
    tumbling.maxDistance = view.distance * 3;
    tumbling.distanceFactor = 0.98;
    do {
        tumblingStep(view, tumbling);
        drawFrame(stage, app);
        // The result is ignored, as there is no transition to leave; showOver alone ends this
        // loop.
        control.afterFrame();
    } while (!control.showOver());
}

} // namespace kuvix::player
