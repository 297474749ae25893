#pragma once
#include "core/text/read_3dl.h"
#include "core/model/scene.h"

#include <cstdint>

namespace kuvix {

// An import may raise maxLinePoints for its longest entry only while every entry could
// have that many points within this budget of point numbers; beyond that the entry counts
// as too long for the tables. The rows of the store are sized by what they hold, so this
// is a rule of the import formats rather than a cost: it keeps the files that the
// importers took or refused taking or refusing them.
inline constexpr std::int64_t pointListBudget = 160'000'000;

// Whether allocate, with the scene's lineCount and lineReserve as they stand, can give
// every row room for maxLinePoints points (the default 38 always fits).
inline bool pointListsFit(const Scene& scene, std::int64_t maxLinePoints)
{
    if (maxLinePoints <= 38)
        return true;
    const std::int64_t rows = std::int64_t(scene.lineCount) + scene.lineReserve + 1;
    return maxLinePoints < pointListBudget && rows * (maxLinePoints + 2) <= pointListBudget;
}

} // namespace kuvix
