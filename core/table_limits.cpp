/*
 * Compares table sizes with read limits in a fixed order, points, lines, then line points, and
 * reports the first one passed with its size and limit.
 */
#include "core/table_limits.h"

#include <algorithm>

namespace kuvix {

TableLimit passedLimit(const TableSizes& sizes, const ReadLimits& limits)
{
    if (sizes.points > limits.points)
        return TableLimit::Points;
    if (sizes.lines > limits.lines)
        return TableLimit::Lines;
    // With a limit of 100, a line of 100 points already fails, while 100 point numbers in total
    // still pass.
    if (sizes.pointsPerLine >= limits.pointNumbers || sizes.pointNumbers > limits.pointNumbers)
        return TableLimit::LinePoints;
    return TableLimit::None;
}

LimitPassed limitPassed(const TableSizes& sizes, const ReadLimits& limits)
{
    switch (passedLimit(sizes, limits)) {
    case TableLimit::None: return {};
    case TableLimit::Points: return {TableLimit::Points, sizes.points, limits.points};
    case TableLimit::Lines: return {TableLimit::Lines, sizes.lines, limits.lines};
    case TableLimit::LinePoints:
        // Either size can have tripped the check, so the larger is reported.
        return {TableLimit::LinePoints, std::max(sizes.pointsPerLine, sizes.pointNumbers), limits.pointNumbers};
    }
    return {};
}

} // namespace kuvix
