#pragma once
// Vertices of a mesh made into the scene's points, shared by the suite's own binary STL
// reader and the model library's reading in the mesh module, so that both join and limit
// them alike.
#include "convert/import_failure.h"
#include "convert/point_joiner.h"
#include "core/model/scene.h"
#include "core/model/table_limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kuvix {

// A matrix in double precision: the product of the node transforms from the root down.
struct Placement {
    std::array<double, 12> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}; // rows of three factors and an offset
    bool identity = true;
};

// Joins count vertices (vertexAt(j) gives vertex j, with x, y and z as the model stores
// them), placed as given, into the joiner's points: numbers[j] becomes vertex j's point
// number. Points beyond the limits are refused as they are made.
template<class VertexAt>
void joinVertices(PointJoiner& joiner, unsigned count, VertexAt vertexAt, const Placement& placement,
                  std::int32_t* numbers, const Scene& scene, const ReadLimits& limits)
{
    const std::int64_t pointLimit = limits.points - scene.pointReserve;
    const std::array<double, 12>& m = placement.m;
    // In blocks: the positions of a block are placed and hashed and their slots announced
    // before the first of them is joined, so the joiner's waits for memory overlap instead
    // of following one another.
    constexpr unsigned block = 32;
    std::array<double, block * 3> placed;
    std::array<std::uint64_t, block> hashes;
    for (unsigned start = 0; start < count; start += block) {
        const unsigned size = std::min(block, count - start);
        for (unsigned j = 0; j < size; ++j) {
            const auto vertex = vertexAt(start + j);
            double x = vertex.x, y = vertex.y, z = vertex.z;
            if (!placement.identity) {
                const double px = x, py = y, pz = z;
                x = m[0] * px + m[1] * py + m[2] * pz + m[3];
                y = m[4] * px + m[5] * py + m[6] * pz + m[7];
                z = m[8] * px + m[9] * py + m[10] * pz + m[11];
            }
            // Such a point can be neither shown nor written back.
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                throw ImportFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
            x = PointJoiner::normalised(x);
            y = PointJoiner::normalised(y);
            z = PointJoiner::normalised(z);
            placed[j * 3] = x;
            placed[j * 3 + 1] = y;
            placed[j * 3 + 2] = z;
            hashes[j] = PointJoiner::hashOf(x, y, z);
            joiner.prefetch(hashes[j]);
        }
        for (unsigned j = 0; j < size; ++j) {
            const std::int32_t number = joiner.join(placed[j * 3], placed[j * 3 + 1], placed[j * 3 + 2], hashes[j]);
            numbers[start + j] = number;
            if (number > pointLimit)
                checkTableSizes({std::int64_t(number) + scene.pointReserve, 0, 0}, limits);
        }
    }
}

// The scene's points, from the joiner's positions; the joiner is given up.
inline void storePoints(Scene& scene, std::unique_ptr<PointJoiner>& joiner)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const std::array<double, 3>& position = joiner->positions[std::size_t(i)];
        Point3& point = scene.points[std::size_t(i)];
        point.x = position[0];
        point.y = position[1];
        point.z = position[2];
    }
    joiner.reset();
}

} // namespace kuvix
