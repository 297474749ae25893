#pragma once
#include "core/read_3dl.h"
#include "core/scene.h"

#include <cstdint>

namespace kuvix {

// The point lists of all line entries are one table of equal rows, so a single long
// polygon costs its length in every row. An import may raise maxLinePoints for its
// longest entry only while the whole table stays within what a 3DL load may claim;
// beyond that the entry counts as too long for the tables.
inline constexpr std::int64_t pointListBudget = ReadLimits{}.pointSlots;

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
