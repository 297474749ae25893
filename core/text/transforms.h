#pragma once
// Copy blocks and transform commands: they move, scale, centre or turn the object read so
// far, or multiply it (copy block) or sweep it into a body (rotation, plane and linear
// sweeps). Each works on the current object, whose points are the last objPoints points
// after base and whose entries are the last objLines entries after lineBase; new points
// and entries go right behind them and the counters grow by what was added, so later
// commands of the same object act on the enlarged object.
//
// Nothing here reports to the user. A store outside the tables, a point number beyond the
// point table, a rotation step of 0 and the centre of an object without points raise
// ReadFailure; the reader turns that into its fatal message, the editor grows the tables
// first so that it cannot happen there.
#include "core/messages/read_failure.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kuvix {

struct Scene;
struct ViewParams;

struct ObjectCounters {
    std::int32_t base = 0;      // points of all finished objects
    std::int32_t lineBase = 0;  // entries of all finished objects
    std::int32_t objPoints = 0; // points of the current object so far
    std::int32_t objLines = 0;  // entries of the current object so far
};

// How new points are labelled: the viewer and the editor put a "." in front of the source
// label; the player and the screen saver keep the source label.
enum class NewPointLabels { Dotted, Plain };

// What the operations work on. objectName prefixes the labels of new entries ("name/...").
struct CurrentObject {
    Scene& scene;
    ViewParams& view;
    ObjectCounters& counters;
    std::string_view objectName;
    NewPointLabels labels = NewPointLabels::Dotted;
};

enum class Axis { X, Y, Z };

struct PlaneColour {
    double red = 0, green = 0, blue = 0; // truncated to bytes when stored
};

void movePoints(CurrentObject object, double dx, double dy, double dz);
void scalePoints(CurrentObject object, double fx, double fy, double fz);
void centerPoints(CurrentObject object);
// Turns every point by the three angles (degrees) with the program's one rotation.
void turnPoints(CurrentObject object, double alpha, double beta, double gamma);

// The copy block: copy number k (1..n) of the object as it was at the block's start
// (points and entries of that moment), moved by the offset; the copy line's label names
// it. finishCopies raises the counters once all n copies are made.
struct CopyBlock {
    std::int32_t points = 0; // the object's points at the block's start
    std::int32_t lines = 0;  // and its entries
};
void copyObject(CurrentObject object, const CopyBlock& block, std::int32_t k, std::string_view label, double dx,
                double dy, double dz);
void finishCopies(CurrentObject object, const CopyBlock& block, std::int32_t n);

// How many turned copies a sweep from angle a to b in steps of c makes: one for each of
// the angles a + c, a + 2c, ... that does not pass b, each computed from a. The load's
// totals and the sweeps count them here alone, so that the tables hold exactly what the
// sweeps store also where (b - a) / c falls just short of a whole number. Throws
// ReadFailure for a step of 0, a value that is not finite and a count beyond all tables.
std::int64_t sweepCopies(double a, double b, double c);

// Rotation sweep about an axis from angle a to b in steps of c (degrees): turned copies of
// the object, joined point by point by connecting polylines through all copies.
void rotationSweep(CurrentObject object, Axis axis, double a, double b, double c);
// Plane sweep: turned copies of the points, joined segment by segment by planes of the
// colour given; a full turn drops the profile, a partial one closes with an end cap.
void planeSweep(CurrentObject object, Axis axis, double a, double b, double c, PlaneColour colour);

// A sweep from 0 to `angle` in `count` equal steps (count >= 1), as the editor asks for
// them: exactly count copies, copy m at m · angle / count, so the last lies at the angle
// itself however angle / count rounds; a connecting polyline has count + 1 points, and the
// tables must allow that many points an entry.
struct SweepSteps {
    double angle = 0;
    std::int64_t count = 1;
};
void rotationSweep(CurrentObject object, Axis axis, SweepSteps steps);
void planeSweep(CurrentObject object, Axis axis, SweepSteps steps, PlaneColour colour);

// Turned copies without connecting polylines: copies m = 1 ... k of the object at
// m · a / k about the Z axis (k >= 1). Points are labelled as the sweeps label them; each
// entry's copy keeps its plane flag and colour and is labelled with the object's name, "/"
// and the label of the source entry's first point.
void copyAndTurn(CurrentObject object, double a, std::int64_t k);
// Linear sweep by an offset: a moved copy joined by 2-point polylines (DRAG) or by planes
// along every segment (DRAG/P).
void dragSweep(CurrentObject object, double dx, double dy, double dz);
void dragPlaneSweep(CurrentObject object, double dx, double dy, double dz, PlaneColour colour);

} // namespace kuvix
