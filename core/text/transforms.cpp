#include "core/text/transforms.h"

#include "core/text/number_reading.h"
#include "core/model/line_store.h"
#include "core/model/scene.h"
#include "core/model/table_slots.h"
#include "core/model/view_params.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace kuvix {

using slots::entryAt;
using slots::labelOf;
using slots::pointAt;
using slots::pointNumber;
using slots::rowFor;
using slots::rowOf;
using slots::setPointLabel;

namespace {

// The label of a built entry: the object's name, "/" and the label of one of its points.
void setEntryLabel(Scene& scene, std::int64_t entry, std::string_view objectName, std::int64_t point)
{
    slots::setLineLabel(scene, entry, objectName, "/", labelOf(scene, point));
}

// A point made from another takes its label, with "." in front in the dotted form.
void setNewPointLabel(Scene& scene, std::int64_t target, std::int64_t source, NewPointLabels labels)
{
    pointAt(scene, target);
    scene.pointLabels.setJoined(std::size_t(target), labels == NewPointLabels::Dotted ? "." : "",
                                scene.pointLabel(std::int32_t(source)), {});
}

std::uint8_t colourByte(double value) { return std::uint8_t(truncateToInt(value) & 0xFF); }

void copyEntryFields(Scene& scene, std::int64_t target, std::int32_t source)
{
    scene.lines[std::size_t(target)] = scene.lines[std::size_t(source)];
    scene.lineLabels.set(std::size_t(target), scene.lineLabel(source));
}

// Stores count and point numbers (source numbers plus shift) of source into entry target.
void copyPoints(Scene& scene, std::int64_t target, std::int32_t source, std::int64_t shift)
{
    const std::int32_t count = scene.lines[std::size_t(source)].count;
    std::int32_t* to = rowFor(scene, target, count);
    const std::int32_t* from = rowOf(scene, source);
    for (std::int32_t position = 1; position <= count; ++position)
        to[position] = pointNumber(scene, std::int64_t(from[position]) + shift);
    scene.lines[std::size_t(target)].count = count;
}

void storePlane(Scene& scene, std::int64_t target, const std::int64_t (&ring)[5], PlaneColour colour)
{
    std::int32_t* to = rowFor(scene, target, 5);
    for (int position = 0; position < 5; ++position)
        to[position + 1] = pointNumber(scene, ring[position]);
    LineEntry& entry = scene.lines[std::size_t(target)];
    entry.count = 5;
    entry.isPlane = true;
    entry.red = colourByte(colour.red);
    entry.green = colourByte(colour.green);
    entry.blue = colourByte(colour.blue);
    scene.lineLabels.clear(std::size_t(target));
}

std::int32_t counter(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        throw ReadFailure("Zu viele Elemente", "Too many elements");
    return std::int32_t(value);
}

void requireFinite(std::initializer_list<double> values)
{
    for (double value : values)
        if (!std::isfinite(value))
            throw ReadFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
}

// The rotation commands set the two angles they do not sweep to 0 and restore all three
// afterwards, also when the load is ended half-way.
class AnglesInUse {
public:
    explicit AnglesInUse(ViewParams& view) : view_(view), alpha_(view.alphaDeg), beta_(view.betaDeg), gamma_(view.gammaDeg)
    {
    }
    ~AnglesInUse()
    {
        view_.alphaDeg = alpha_;
        view_.betaDeg = beta_;
        view_.gammaDeg = gamma_;
        setRotationDeg(view_);
    }
    AnglesInUse(const AnglesInUse&) = delete;
    AnglesInUse& operator=(const AnglesInUse&) = delete;

    void set(double alpha, double beta, double gamma)
    {
        view_.alphaDeg = alpha;
        view_.betaDeg = beta;
        view_.gammaDeg = gamma;
        setRotationDeg(view_);
    }
    void setAbout(Axis axis, double angle)
    {
        set(axis == Axis::X ? angle : 0, axis == Axis::Y ? angle : 0, axis == Axis::Z ? angle : 0);
    }

private:
    ViewParams& view_;
    double alpha_, beta_, gamma_;
};

void turnedCopy(Scene& scene, const ViewParams& view, std::int64_t sourceIndex, std::int64_t targetIndex,
                NewPointLabels labels)
{
    const Point3& source = pointAt(scene, sourceIndex);
    Point3& target = pointAt(scene, targetIndex);
    const RotatedPoint turned = rotatePoint(view, source.x, source.y, source.z, 0, 0);
    target.x = turned.x;
    target.y = turned.y;
    target.z = turned.z;
    target.radius = source.radius;
    setNewPointLabel(scene, targetIndex, sourceIndex, labels);
}

// The angles of a sweep's copies: copy m lies at a + m c, computed from a rather than by
// adding up steps, so that rounding does not lose the last copy. Given a number of steps n
// instead, the copies are exactly m = 1 ... n at m · angle / n from 0.
class SweepAngles {
public:
    SweepAngles(double a, double b, double c) : a_(a), c_(c), copies_(sweepCopies(a, b, c)), fullTurn_(!(b - a < 360)) {}
    explicit SweepAngles(SweepSteps steps)
        : a_(0), c_(steps.angle), divisor_(double(steps.count)), copies_(steps.count), fullTurn_(!(steps.angle < 360))
    {
        assert(steps.count >= 1);
        requireFinite({steps.angle});
    }
    double at(std::int64_t m) const { return a_ + double(m) * c_ / divisor_; }
    std::int64_t copies() const { return copies_; }
    bool fullTurn() const { return fullTurn_; }

private:
    double a_;
    double c_;
    double divisor_ = 1; // the number of steps, when the sweep was given one
    std::int64_t copies_;
    bool fullTurn_;
};

// Removes the source entries lineBase+1..lineBase+count; the entries behind them up to
// `used` move down. The same as deleting the first of them count times with the scene's
// deleteLine, without moving the tail once per entry.
void dropEntries(Scene& scene, std::int32_t lineBase, std::int32_t count, std::int32_t used)
{
    for (std::int32_t k = lineBase + 1; k <= lineBase + count && k <= lineBase + used; ++k)
        clearEntry(scene, k);
    for (std::int32_t k = lineBase + 1; k + count <= lineBase + used; ++k)
        moveEntry(scene, k + count, k);
    scene.lineCount = std::max(0, scene.lineCount - count);
}

} // namespace

std::int64_t sweepCopies(double a, double b, double c)
{
    requireFinite({a, b, c});
    if (c == 0)
        throw ReadFailure("Division durch 0: Winkelschritt 0", "Division by zero: rotation step 0");
    const double estimate = std::floor((b - a) / c);
    if (!(std::fabs(estimate) < 1e15))
        throw ReadFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
    const auto reaches = [&](std::int64_t m) {
        const double angle = a + double(m) * c;
        return c > 0 ? angle <= b : angle >= b;
    };
    // The quotient is off by at most one step where it rounds across a whole number.
    const std::int64_t whole = std::max<std::int64_t>(std::int64_t(estimate), 0);
    std::int64_t copies = whole;
    while (copies > 0 && copies + 1 >= whole && !reaches(copies))
        --copies;
    while (copies <= whole && reaches(copies + 1))
        ++copies;
    return copies;
}

void movePoints(CurrentObject object, double dx, double dy, double dz)
{
    const ObjectCounters& c = object.counters;
    for (std::int32_t q = 1; q <= c.objPoints; ++q) {
        Point3& point = pointAt(object.scene, std::int64_t(c.base) + q);
        point.x += dx;
        point.y += dy;
        point.z += dz;
    }
}

void scalePoints(CurrentObject object, double fx, double fy, double fz)
{
    const ObjectCounters& c = object.counters;
    for (std::int32_t q = 1; q <= c.objPoints; ++q) {
        Point3& point = pointAt(object.scene, std::int64_t(c.base) + q);
        point.x *= fx;
        point.y *= fy;
        point.z *= fz;
    }
}

void centerPoints(CurrentObject object)
{
    const ObjectCounters& c = object.counters;
    if (c.objPoints <= 0)
        throw ReadFailure("Division durch 0: CENTER ohne Punkte", "Division by zero: CENTER of an object without points");
    double sx = 0, sy = 0, sz = 0;
    for (std::int32_t q = 1; q <= c.objPoints; ++q) {
        const Point3& point = pointAt(object.scene, std::int64_t(c.base) + q);
        sx += point.x;
        sy += point.y;
        sz += point.z;
    }
    const double n = c.objPoints;
    movePoints(object, -(sx / n), -(sy / n), -(sz / n));
}

void turnPoints(CurrentObject object, double alpha, double beta, double gamma)
{
    const ObjectCounters& c = object.counters;
    AnglesInUse angles(object.view);
    angles.set(alpha, beta, gamma);
    for (std::int32_t q = 1; q <= c.objPoints; ++q) {
        Point3& point = pointAt(object.scene, std::int64_t(c.base) + q);
        const RotatedPoint turned = rotatePoint(object.view, point.x, point.y, point.z, 0, 0);
        point.x = turned.x;
        point.y = turned.y;
        point.z = turned.z;
    }
}

void copyObject(CurrentObject object, const CopyBlock& block, std::int32_t k, std::string_view label, double dx,
                double dy, double dz)
{
    Scene& scene = object.scene;
    const ObjectCounters& c = object.counters;
    const std::int64_t shift = std::int64_t(k) * block.points;
    // The copy line's label goes to the copy's first point; in the dotted form every point
    // of the copy then takes "." and the label that point has at that moment, so the first
    // point reads ".label" and all others "..label".
    const std::int64_t first = std::int64_t(c.base) + shift + 1;
    setPointLabel(scene, first, label);
    for (std::int32_t q = 1; q <= block.points; ++q) {
        Point3& target = pointAt(scene, std::int64_t(c.base) + q + shift);
        const Point3& source = pointAt(scene, std::int64_t(c.base) + q);
        target.x = source.x + dx;
        target.y = source.y + dy;
        target.z = source.z + dz;
        target.radius = source.radius;
        if (object.labels == NewPointLabels::Dotted)
            setNewPointLabel(scene, std::int64_t(c.base) + q + shift, first, object.labels);
        else
            setPointLabel(scene, std::int64_t(c.base) + q + shift, label);
    }
    const std::int64_t lineShift = std::int64_t(k) * block.lines;
    for (std::int32_t i = 1; i <= block.lines; ++i) {
        const std::int32_t source = c.lineBase + i;
        const std::int64_t target = std::int64_t(source) + lineShift;
        entryAt(scene, source);
        copyPoints(scene, target, source, shift);
        LineEntry& copy = scene.lines[std::size_t(target)];
        copy.isPlane = false;
        copy.red = copy.green = copy.blue = 0;
        const std::int32_t firstPoint = copy.count >= 1 ? std::as_const(scene).pointOf(std::int32_t(target), 1) : 0;
        setEntryLabel(scene, target, object.objectName, firstPoint);
    }
}

void finishCopies(CurrentObject object, const CopyBlock& block, std::int32_t n)
{
    const std::int64_t copies = std::max<std::int64_t>(n, 0) + 1;
    object.counters.objPoints = counter(std::int64_t(block.points) * copies);
    object.counters.objLines = counter(std::int64_t(block.lines) * copies);
}

namespace {

enum class CopiedEntries { Polylines, KeepKind };

// Copy m = 1, 2, ... of the object at each of the sweep's angles: its points turned, its
// entries on the turned points, named after the source entry's first point. Gives the
// number of copies; an object without points or entries has none, however many steps.
std::int64_t turnedCopies(CurrentObject object, Axis axis, const SweepAngles& angles, CopiedEntries entries)
{
    Scene& scene = object.scene;
    const ObjectCounters& counters = object.counters;
    const std::int32_t P = counters.objPoints;
    const std::int32_t L = counters.objLines;
    const std::int32_t base = counters.base;
    const std::int32_t lineBase = counters.lineBase;
    if (P == 0 && L == 0)
        return 0;
    AnglesInUse inUse(object.view);
    const std::int64_t copies = angles.copies();
    for (std::int64_t m = 1; m <= copies; ++m) {
        inUse.setAbout(axis, angles.at(m));
        for (std::int32_t q = 1; q <= P; ++q)
            turnedCopy(scene, object.view, std::int64_t(base) + q, std::int64_t(base) + q + m * P, object.labels);
        for (std::int32_t i = 1; i <= L; ++i) {
            const std::int32_t source = lineBase + i;
            const std::int64_t target = source + m * L;
            const LineEntry kind = entryAt(scene, source);
            copyPoints(scene, target, source, m * P);
            LineEntry& copy = scene.lines[std::size_t(target)];
            copy.isPlane = entries == CopiedEntries::KeepKind && kind.isPlane;
            copy.red = entries == CopiedEntries::KeepKind ? kind.red : 0;
            copy.green = entries == CopiedEntries::KeepKind ? kind.green : 0;
            copy.blue = entries == CopiedEntries::KeepKind ? kind.blue : 0;
            const std::int32_t firstPoint = kind.count >= 1 ? std::as_const(scene).pointOf(source, 1) : 0;
            setEntryLabel(scene, target, object.objectName, firstPoint);
        }
    }
    return copies;
}

void rotationSweepOver(CurrentObject object, Axis axis, const SweepAngles& angles)
{
    Scene& scene = object.scene;
    ObjectCounters& counters = object.counters;
    const std::int32_t P = counters.objPoints;
    const std::int32_t L = counters.objLines;
    const std::int32_t base = counters.base;
    const std::int32_t lineBase = counters.lineBase;

    const std::int64_t copies = turnedCopies(object, axis, angles, CopiedEntries::Polylines);
    if (!angles.fullTurn() && copies > 0) {
        // The end cap keeps the profile's kind: planes stay planes.
        for (std::int32_t i = 1; i <= L; ++i) {
            const LineEntry& source = scene.lines[std::size_t(lineBase + i)];
            LineEntry& cap = scene.lines[std::size_t(lineBase + i + copies * L)];
            cap.isPlane = source.isPlane;
            cap.red = source.red;
            cap.green = source.green;
            cap.blue = source.blue;
        }
    }
    // Each point is joined to all of its copies.
    const std::int64_t firstJoin = std::int64_t(lineBase) + L + copies * L;
    for (std::int32_t q = 1; q <= P; ++q) {
        const std::int64_t p = std::int64_t(base) + q;
        const std::int64_t count = copies + 1;
        std::int32_t* row = rowFor(scene, firstJoin + q, count);
        for (std::int64_t step = 0; step < count; ++step)
            row[step + 1] = pointNumber(scene, p + step * P);
        LineEntry& join = scene.lines[std::size_t(firstJoin + q)];
        join.count = counter(count);
        join.isPlane = false;
        setEntryLabel(scene, firstJoin + q, object.objectName, p + copies * P);
    }
    counters.objPoints = counter(std::int64_t(P) + copies * P);
    counters.objLines = counter(std::int64_t(L) + copies * L + P);
}

void planeSweepOver(CurrentObject object, Axis axis, const SweepAngles& angles, PlaneColour colour)
{
    Scene& scene = object.scene;
    ObjectCounters& counters = object.counters;
    const std::int32_t P = counters.objPoints;
    const std::int32_t L = counters.objLines;
    const std::int32_t base = counters.base;
    const std::int32_t lineBase = counters.lineBase;

    const std::int64_t copies = P > 0 || L > 0 ? angles.copies() : 0;
    // Each loop below runs over the copies only when it stores something in each: points
    // to turn, segments to join. Otherwise a step count of 1e14 (which the load's totals
    // let through when the object adds no entries, or whose entries join points of other
    // objects) would spin through empty steps for days before the tables could end it.
    std::int64_t segments = 0;
    for (std::int32_t i = 1; i <= L; ++i)
        segments += std::max<std::int32_t>(entryAt(scene, lineBase + i).count - 1, 0);
    const std::int64_t turned = P > 0 ? copies : 0;
    const std::int64_t joined = segments > 0 ? copies : 0;
    {
        AnglesInUse inUse(object.view);
        for (std::int64_t m = 1; m <= turned; ++m) {
            inUse.setAbout(axis, angles.at(m));
            for (std::int32_t q = 1; q <= P; ++q)
                turnedCopy(scene, object.view, std::int64_t(base) + q, std::int64_t(base) + q + m * P, object.labels);
        }
    }
    // Patches join copy m - 1 (copy 0 being the profile) to copy m along every segment.
    std::int64_t next = std::int64_t(lineBase) + L + 1;
    for (std::int64_t m = 1; m <= joined; ++m) {
        for (std::int32_t i = 1; i <= L; ++i) {
            const std::int32_t source = lineBase + i;
            const std::int32_t count = entryAt(scene, source).count;
            for (std::int32_t j = 1; j < count; ++j) {
                // Read by position each time: storing a plane can move the store.
                const std::int64_t u = std::as_const(scene).pointOf(source, j);
                const std::int64_t v = std::as_const(scene).pointOf(source, j + 1);
                const std::int64_t ring[5] = {u + (m - 1) * P, v + (m - 1) * P, v + m * P, u + m * P, u + (m - 1) * P};
                storePlane(scene, next++, ring, colour);
            }
        }
    }
    const std::int64_t patches = next - (std::int64_t(lineBase) + L + 1);
    std::int64_t added = patches;
    if (!angles.fullTurn()) {
        for (std::int32_t i = 1; i <= L; ++i) {
            const std::int32_t source = lineBase + i;
            copyPoints(scene, next, source, copies * P);
            LineEntry& cap = scene.lines[std::size_t(next)];
            const LineEntry& profile = scene.lines[std::size_t(source)];
            cap.isPlane = profile.isPlane;
            cap.red = profile.red;
            cap.green = profile.green;
            cap.blue = profile.blue;
            const std::int32_t firstPoint = profile.count >= 1 ? std::as_const(scene).pointOf(source, 1) : 0;
            setEntryLabel(scene, next, object.objectName, firstPoint);
            ++next;
        }
        added += L;
        counters.objLines = counter(std::int64_t(L) + added);
    } else {
        // A full turn leaves only the skin: the profile itself goes.
        dropEntries(scene, lineBase, L, counter(std::int64_t(L) + patches));
        counters.objLines = counter(patches);
    }
    counters.objPoints = counter(std::int64_t(P) + copies * P);
    scene.planeCount = counter(std::int64_t(scene.planeCount) + added);
}

} // namespace

void rotationSweep(CurrentObject object, Axis axis, double a, double b, double c)
{
    rotationSweepOver(object, axis, SweepAngles(a, b, c));
}

void rotationSweep(CurrentObject object, Axis axis, SweepSteps steps)
{
    rotationSweepOver(object, axis, SweepAngles(steps));
}

void planeSweep(CurrentObject object, Axis axis, double a, double b, double c, PlaneColour colour)
{
    planeSweepOver(object, axis, SweepAngles(a, b, c), colour);
}

void planeSweep(CurrentObject object, Axis axis, SweepSteps steps, PlaneColour colour)
{
    planeSweepOver(object, axis, SweepAngles(steps), colour);
}

void copyAndTurn(CurrentObject object, double a, std::int64_t k)
{
    ObjectCounters& counters = object.counters;
    const std::int32_t P = counters.objPoints;
    const std::int32_t L = counters.objLines;
    const std::int64_t copies = turnedCopies(object, Axis::Z, SweepAngles(SweepSteps{a, k}), CopiedEntries::KeepKind);
    counters.objPoints = counter(std::int64_t(P) + copies * P);
    counters.objLines = counter(std::int64_t(L) + copies * L);
}

namespace {

void draggedCopy(CurrentObject object, double dx, double dy, double dz)
{
    Scene& scene = object.scene;
    const ObjectCounters& c = object.counters;
    const std::int32_t P = c.objPoints;
    const std::int32_t L = c.objLines;
    for (std::int32_t q = 1; q <= P; ++q) {
        const Point3& source = pointAt(scene, std::int64_t(c.base) + q);
        Point3& target = pointAt(scene, std::int64_t(c.base) + q + P);
        target.x = source.x + dx;
        target.y = source.y + dy;
        target.z = source.z + dz;
        target.radius = source.radius;
        setNewPointLabel(scene, std::int64_t(c.base) + q + P, std::int64_t(c.base) + q, object.labels);
    }
    for (std::int32_t i = 1; i <= L; ++i) {
        const std::int32_t source = c.lineBase + i;
        const std::int64_t target = std::int64_t(source) + L;
        entryAt(scene, source);
        copyPoints(scene, target, source, P);
        copyEntryFields(scene, target, source);
    }
}

} // namespace

void dragSweep(CurrentObject object, double dx, double dy, double dz)
{
    Scene& scene = object.scene;
    ObjectCounters& c = object.counters;
    draggedCopy(object, dx, dy, dz);
    const std::int32_t P = c.objPoints;
    const std::int32_t L = c.objLines;
    for (std::int32_t q = 1; q <= P; ++q) {
        const std::int64_t target = std::int64_t(c.lineBase) + 2 * std::int64_t(L) + q;
        std::int32_t* row = rowFor(scene, target, 2);
        row[1] = pointNumber(scene, std::int64_t(c.base) + q);
        row[2] = pointNumber(scene, std::int64_t(c.base) + q + P);
        LineEntry& join = scene.lines[std::size_t(target)];
        join.count = 2;
        join.isPlane = false;
        join.red = join.green = join.blue = 0;
        scene.lineLabels.clear(std::size_t(target));
    }
    c.objLines = counter(2 * std::int64_t(L) + P);
    c.objPoints = counter(2 * std::int64_t(P));
}

void dragPlaneSweep(CurrentObject object, double dx, double dy, double dz, PlaneColour colour)
{
    Scene& scene = object.scene;
    ObjectCounters& c = object.counters;
    draggedCopy(object, dx, dy, dz);
    const std::int32_t P = c.objPoints;
    const std::int32_t L = c.objLines;
    std::int64_t next = std::int64_t(c.lineBase) + 2 * std::int64_t(L) + 1;
    for (std::int32_t i = 1; i <= L; ++i) {
        const std::int32_t source = c.lineBase + i;
        const std::int32_t count = scene.lines[std::size_t(source)].count;
        for (std::int32_t j = 1; j < count; ++j) {
            // Read by position each time: storing a plane can move the store.
            const std::int64_t u = std::as_const(scene).pointOf(source, j);
            const std::int64_t v = std::as_const(scene).pointOf(source, j + 1);
            const std::int64_t ring[5] = {u, u + P, v + P, v, u};
            storePlane(scene, next++, ring, colour);
        }
    }
    const std::int64_t planes = next - (std::int64_t(c.lineBase) + 2 * std::int64_t(L) + 1);
    scene.planeCount = counter(std::int64_t(scene.planeCount) + planes);
    c.objLines = counter(2 * std::int64_t(L) + planes);
    c.objPoints = counter(2 * std::int64_t(P));
}

} // namespace kuvix
