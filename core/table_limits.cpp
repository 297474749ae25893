#include "core/table_limits.h"

namespace kuvix {

TableLimit passedLimit(const TableSizes& sizes, const ReadLimits& limits)
{
    if (sizes.points > limits.points)
        return TableLimit::Points;
    if (sizes.lines > limits.lines)
        return TableLimit::Lines;
    if (sizes.pointsPerLine >= limits.pointNumbers || sizes.pointNumbers > limits.pointNumbers)
        return TableLimit::LinePoints;
    return TableLimit::None;
}

} // namespace kuvix
