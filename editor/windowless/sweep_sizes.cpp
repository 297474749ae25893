#include "editor/windowless/sweep_sizes.h"

#include "core/model/line_store.h"
#include "editor/windowless/framed_selection.h"

#include <algorithm>
#include <cmath>

namespace kuvix::editor {

namespace {

// Sizes are worked out in doubles, since a typed step count can make them exceed any
// integer, and kept below 1e18, far beyond every limit.
std::int64_t size(double value) { return std::int64_t(std::clamp(value, 0.0, 1e18)); }

double stored(const Scene& scene) { return double(storedPointNumbers(scene)); }

} // namespace

MarkedObject countMarked(const Scene& scene)
{
    MarkedObject object;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        if (scene.pointMark(i) == markedPoint)
            ++object.points;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (!isMarkedLine(scene, k))
            continue;
        const std::int64_t count = scene.lines[std::size_t(k)].count;
        ++object.lines;
        object.pointNumbers += count;
        object.segments += std::max<std::int64_t>(count - 1, 0);
    }
    return object;
}

TableSizes dragSizes(const Scene& scene, const MarkedObject& object, TemplateKind kind)
{
    const double P = double(object.points), L = double(object.lines), S = double(object.pointNumbers);
    const double segments = double(object.segments);
    double lines = double(scene.lineCount) + 2 * L + P + scene.lineCapacity;
    double numbers = stored(scene) + S + 2 * P;
    if (kind == TemplateKind::Plane) {
        // The copies and one plane of five points per segment.
        lines = std::max(lines, double(scene.lineCount) + L + segments);
        numbers = stored(scene) + S + 5 * segments;
    }
    return {size(double(scene.pointCount) + P + scene.pointCapacity), size(lines), scene.maxLinePoints, size(numbers)};
}

TableSizes rotateSizes(const Scene& scene, const MarkedObject& object, double angle, std::int64_t steps,
                       TemplateKind kind)
{
    const double P = double(object.points), L = double(object.lines), S = double(object.pointNumbers);
    const double segments = double(object.segments);
    const double n = double(steps);
    const double base = double(scene.pointCount) - P;
    const double lineBase = double(scene.lineCount) - L;
    const double points = base + P * (n + 1) + scene.pointCapacity;
    if (kind == TemplateKind::Polyline) {
        // n copies of every entry and one polyline of n + 1 points per point.
        return {size(points), size(lineBase + L * (n + 1) + P + scene.lineCapacity),
                size(std::max(double(scene.maxLinePoints), n + 1)), size(stored(scene) + n * S + P * (n + 1))};
    }
    // The profile, one plane per segment and step, and the end cap of a partial turn (a
    // full turn drops the profile only after its planes are stored).
    const double estimate = n * S - (angle >= 360 ? 2 * L : 0);
    const double fullest = 2 * L + n * segments;
    return {size(points), size(lineBase + std::max(estimate, fullest) + scene.lineCapacity), scene.maxLinePoints,
            size(stored(scene) + 5 * n * segments + S)};
}

TableSizes copyAndTurnSizes(const Scene& scene, const MarkedObject& object, std::int64_t copies)
{
    const double P = double(object.points), L = double(object.lines), S = double(object.pointNumbers);
    const double k = double(copies);
    const double base = double(scene.pointCount) - P;
    const double lineBase = double(scene.lineCount) - L;
    return {size(base + P * (k + 1) + scene.pointCapacity), size(lineBase + L * (k + 1) + scene.lineCapacity),
            scene.maxLinePoints, size(stored(scene) + k * S)};
}

TableSizes copySizes(const Scene& scene, const MarkedObject& object)
{
    return {size(double(scene.pointCount) + double(object.points) + scene.pointCapacity),
            size(double(scene.lineCount) + double(object.lines) + scene.lineCapacity), scene.maxLinePoints,
            size(stored(scene) + double(object.pointNumbers))};
}

} // namespace kuvix::editor
