#pragma once
// The point lists of a scene's entries 1..lineCount, for comparing lines as one value.
#include "core/model/scene.h"

#include <cstdint>
#include <vector>

namespace kuvix::testing {

using Lines = std::vector<std::vector<std::int32_t>>;

inline Lines linesOf(const Scene& scene)
{
    Lines lines;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        std::vector<std::int32_t> points;
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            points.push_back(scene.pointOf(k, j));
        lines.push_back(points);
    }
    return lines;
}

} // namespace kuvix::testing
