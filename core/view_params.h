#pragma once
#include "core/scene.h"

#include <cstdint>
#include <limits>

namespace kuvix {

// Cosines and sines of the three angles in force: whoever set them last decides what
// projectPoint and rotatePoint use.
struct Rotation {
    double ca = 1, sa = 0; // about x
    double cb = 1, sb = 0; // about the new y
    double cg = 1, sg = 0; // about the new z
};

// Computed by beginFrame for every frame.
struct FrameSetup {
    double centreX = 0;
    double centreY = 0;
    double scale = 0;
};

inline constexpr double stereoEyeAngle = 0.00872664626;

// The camera state of a program. The first nine fields are those of a saved view.
struct ViewParams {
    double shiftX = 0;
    double distance = 350;
    double shiftY = -1;
    double alphaDeg = 0;
    double betaDeg = 0;
    double gammaDeg = 0;
    double objectSize = 10;
    double penetrationDepth = 0;
    double focalLength = 100;

    double alpha = 0;           // the drawing angles, radians
    double beta = 0;
    double gamma = 0;
    double eyeAngle = 0;        // 0: mono
    double shadeFactor = 300;
    double textSizeFactor = 1;

    Rotation rotation;          // scratch: set per frame, per eye, or by a rotate command
    FrameSetup frame;           // scratch: set by beginFrame
};

// Result of rotatePoint.
struct RotatedPoint {
    double x = 0, y = 0, z = 0; // rotated coordinates
    int px = 0, py = 0;         // pixel position
    double u = 0, v = 0;        // normalised position
};

void setRotationDeg(ViewParams& view);
void setViewRotation(ViewParams& view, double offset);
// pixelScale: device pixels per logical pixel of the canvas the frame is drawn on (1 but on
// a scaled screen); the pixel terms of the projection grow with it.
void beginFrame(ViewParams& view, int width, int height, double pixelScale = 1);
// Where a point lands in a frame: its depth and its pixel position. Frames keep these in
// tables of their own; the scene's points are only read.
struct Projected {
    double depth = 0;
    std::int16_t screenX = 0;
    std::int16_t screenY = 0;
};

// The point's depth and screen position under the current rotation and frame. Defined
// below: it runs for every point of every frame.
inline Projected projectPoint(const ViewParams& view, const Point3& point);
RotatedPoint rotatePoint(const ViewParams& view, double x, double y, double z, int width, int height);
// Sets focalLength 100 and shadeFactor 300 and chooses the distance at which the x-y extent
// of the scene (always including the origin) fills the buffer. The buffer is the one the
// scene will be drawn into; callers without one yet pass the size it will have.
void fitView(ViewParams& view, const Scene& scene, int bufferWidth, int bufferHeight);
// The largest absolute coordinate of all points, at least 0.001; the label size scales with it.
double sceneExtent(const Scene& scene);

namespace projection {

struct Rotated {
    double x, y, z;
};

// The one way a point is turned by three angles: about x, about the new y, about the new z.
inline Rotated rotate(const Rotation& r, double x, double y, double z)
{
    const double y1 = y * r.ca - z * r.sa;
    const double z1 = y * r.sa + z * r.ca;
    const double x2 = x * r.cb - z1 * r.sb;
    const double z2 = x * r.sb + z1 * r.cb;
    const double x3 = x2 * r.cg - y1 * r.sg;
    const double y3 = x2 * r.sg + y1 * r.cg;
    return Rotated{x3, y3, z2};
}

// A pixel coordinate is the value truncated toward zero. Values beyond 16 bits (points far
// outside the window or almost in the eye plane) saturate; NaN lands far off to the left.
inline std::int16_t toScreen(double value)
{
    if (!(value > -32768.0))
        return std::numeric_limits<std::int16_t>::min();
    if (value >= 32767.0)
        return std::numeric_limits<std::int16_t>::max();
    return std::int16_t(value);
}

} // namespace projection

inline Projected projectPoint(const ViewParams& view, const Point3& point)
{
    const projection::Rotated r = projection::rotate(view.rotation, point.x, point.y, point.z);
    double depth = r.y + view.distance;
    if (depth == 0)
        depth = -1;
    const FrameSetup& frame = view.frame;
    return Projected{depth, projection::toScreen(frame.centreX + (-(r.x + view.shiftX) * frame.scale) / depth),
                     projection::toScreen(frame.centreY - (-(r.z + view.shiftY) * frame.scale) / depth)};
}

} // namespace kuvix
