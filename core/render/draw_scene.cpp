/*
 * Draws one frame of a scene onto a canvas, either as a single image or as a two-colour stereo
 * pair, depending on the eye angle. Each pass builds a context that points into the scratch
 * buffers, projects the points into them, and then paints sorted planes or plain polylines from
 * those projections. Projection therefore has to come before sorting and line drawing. The scratch
 * tables are shared by both eyes and can be kept from frame to frame.
 */
#include "core/render/draw_scene.h"

#include "core/render/draw_planes.h"
#include "core/render/draw_points.h"
#include "core/render/draw_polyline.h"

namespace kuvix {

namespace {

void projectAll(const Scene& scene, const ViewParams& view, const PassContext& context)
{
    // Fills the tables behind context.screen, and context.depths when planes are shown, without
    // painting discs; the callers use it when the radii option is off.
    projectPoints(scene, view, context, nullptr, false);
}

void drawPolylines(gdi::Canvas& canvas, const Scene& scene, const PassContext& context)
{
    usePen(canvas, gdi::PenStyle::Solid, 1);
    for (std::int32_t line = 1; line <= scene.lineCount; ++line) {
        const bool highlighted = context.highlighted(scene.lineLabel(line));
        useForeground(canvas, highlighted ? context.highlightColour : context.lineColour);
        drawPolyline(canvas, scene, line, context);
    }
}

// Pairs the background with a raster mode that leaves the first drawing on it unchanged: a colour
// OR black and a colour AND white both give the colour itself. Later overlaps then combine instead
// of replacing each other.
void clearForBackground(gdi::Canvas& canvas, bool blackBackground)
{
    if (blackBackground) {
        useRasterMode(canvas, gdi::RasterMode::Merge);
        canvas.clear(gdi::ClearColour::Black);
    } else {
        useRasterMode(canvas, gdi::RasterMode::Mask);
        canvas.clear(gdi::ClearColour::White);
    }
}

// The context borrows from scratch and settings, so both must outlive it, and the scratch vectors
// must not be resized while it is in use. Tables grow but never shrink here, so after a larger
// scene the tail holds old entries.
PassContext contextFor(const gdi::Canvas& canvas, const Scene& scene, const ViewParams& view,
                       const RenderSettings& settings, RenderScratch& scratch, Pass pass)
{
    PassContext context;
    // One entry of room past the last point, for the walk's eight-byte reads.
    if (scratch.screen.size() < std::size_t(scene.pointCount) + 2)
        scratch.screen.resize(std::size_t(scene.pointCount) + 2);
    // With 100 points there are at least 102 entries of six bytes. Reading entry 100 covers bytes
    // 600 to 607, while 101 entries would end at byte 605.
    context.screen = scratch.screen.data();
    // Only the plane sort and the shading read depths; a wire frame keeps none.
    if (scene.showPlanes) {
        if (scratch.depths.size() < std::size_t(scene.pointCount) + 1)
            scratch.depths.resize(std::size_t(scene.pointCount) + 1);
        context.depths = scratch.depths.data();
    }
    context.penetrationDepth = view.penetrationDepth;
    context.marked = &scratch.marked;
    // The capacity must not be zero, because drawPolyline stores a segment before it compares its
    // count with the capacity.
    if (scratch.segments.empty())
        scratch.segments.resize(1024);
    context.segments = scratch.segments.data();
    context.segmentCapacity = scratch.segments.size();
    context.pass = pass;
    context.width = canvas.width();
    context.height = canvas.height();
    context.blackBackground = settings.has(option::blackBackground);
    context.trueColour = canvas.trueColour();
    context.settings = &settings;
    context.findKeyword = scene.findKeyword;
    switch (pass) {
    case Pass::Mono:
        context.lineColour = settings.colours.lineColour;
        context.highlightColour = settings.colours.highlightColour;
        break;
    case Pass::LeftEye:
    case Pass::RightEye:
        context.eyeColour = pass == Pass::LeftEye ? settings.colours.leftEyeColour : settings.colours.rightEyeColour;
        context.lineColour = context.eyeColour;
        // Black adds nothing under OR: a found entry disappears from a black anaglyph.
        context.highlightColour = gdi::black;
        break;
    }
    return context;
}

void drawMono(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings,
              RenderScratch& scratch)
{
    const PassContext context = contextFor(canvas, scene, view, settings, scratch, Pass::Mono);
    setViewRotation(view, 0);
    useBackgroundMode(canvas, scene.showPlanes ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent);
    clearForBackground(canvas, context.blackBackground);
    // Must follow clearForBackground, which sets the mode too. In copy mode a later plane replaces
    // what it covers, so the sorted order decides what stays visible; with the glass effect,
    // overlaps keep combining.
    if (scene.showPlanes && !settings.has(option::glassEffect))
        useRasterMode(canvas, gdi::RasterMode::Copy);

    if (settings.has(option::radii)) {
        usePattern(canvas, shadingPatterns[1]);
        useForeground(canvas, context.contrastColour());
        useBackground(canvas, context.contrastColour());
        drawPoints(canvas, scene, view, context);
    } else {
        projectAll(scene, view, context);
    }

    if (scene.showPlanes) {
        // Reads the depths the projection has just written. The order reaches drawElements through
        // the scene, as scratch.sort is not passed on.
        sortPlanes(scene, context.depths, scratch.sort);
        drawElements(canvas, scene, view, context, scratch.vertices);
    } else {
        drawPolylines(canvas, scene, context);
    }
}

void drawEye(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings,
             RenderScratch& scratch, Pass pass)
{
    const PassContext context = contextFor(canvas, scene, view, settings, scratch, pass);
    if (settings.has(option::radii)) {
        usePattern(canvas, shadingPatterns[1]);
        useForeground(canvas, context.eyeColour);
        // One pixel in eight of a right-eye disc stays black, so the left eye's disc
        // still shows through the OR where both overlap.
        useBackground(canvas, pass == Pass::LeftEye ? context.eyeColour : gdi::black);
        drawPoints(canvas, scene, view, context);
    } else {
        projectAll(scene, view, context);
    }

    if (scene.showPlanes) {
        // The right eye keeps the left eye's order, with its own depths and positions.
        if (pass == Pass::LeftEye)
            sortPlanes(scene, context.depths, scratch.sort);
        drawElements(canvas, scene, view, context, scratch.vertices);
    } else {
        drawPolylines(canvas, scene, context);
    }
}

void drawStereo(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings,
                RenderScratch& scratch)
{
    setViewRotation(view, -view.eyeAngle);
    useBackgroundMode(canvas, gdi::BackgroundMode::Transparent);
    // The eyes are combined by the raster mode alone; there is no copy mode in stereo.
    clearForBackground(canvas, settings.has(option::blackBackground));
    // There is no clear between the eyes, since it would wipe the left image before the right one
    // is combined with it.
    drawEye(canvas, scene, view, settings, scratch, Pass::LeftEye);
    setViewRotation(view, view.eyeAngle);
    drawEye(canvas, scene, view, settings, scratch, Pass::RightEye);
}

} // namespace

void drawScene(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings,
               RenderScratch& scratch)
{
    beginFrame(view, canvas.width(), canvas.height(), settings.pixelScale);
    // An angle of 3 gives rotations -3 and then 3; a negative angle also draws in stereo, with the
    // two exchanged.
    if (view.eyeAngle != 0)
        drawStereo(canvas, scene, view, settings, scratch);
    else
        drawMono(canvas, scene, view, settings, scratch);
}

void drawScene(gdi::Canvas& canvas, Scene& scene, ViewParams& view, const RenderSettings& settings)
{
    // Lives for one frame, so every call allocates the tables again; repeated drawing can avoid
    // that by passing its own scratch.
    RenderScratch scratch;
    drawScene(canvas, scene, view, settings, scratch);
}

} // namespace kuvix
