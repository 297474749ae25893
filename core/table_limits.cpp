#include "core/table_limits.h"

#include "core/read_failure.h"

#include <string>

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

void checkTableSizes(const TableSizes& sizes, const ReadLimits& limits)
{
    const auto number = [](std::int64_t value) { return std::to_string(value); };
    switch (passedLimit(sizes, limits)) {
    case TableLimit::None:
        return;
    case TableLimit::Points:
        throw ReadFailure("Zu viele Punkte (" + number(sizes.points) + ")", "Too many points (" + number(sizes.points) + ")");
    case TableLimit::Lines:
        throw ReadFailure("Zu viele Linien (" + number(sizes.lines) + ")", "Too many lines (" + number(sizes.lines) + ")");
    case TableLimit::LinePoints:
        if (sizes.pointsPerLine >= limits.pointNumbers)
            throw ReadFailure("Zu viele Linienpunkte (" + number(sizes.pointsPerLine) + " je Linie)",
                              "Too many line points (" + number(sizes.pointsPerLine) + " per line)");
        throw ReadFailure("Zu viele Linienpunkte (" + number(sizes.pointNumbers) + ")",
                          "Too many line points (" + number(sizes.pointNumbers) + ")");
    }
}

} // namespace kuvix
