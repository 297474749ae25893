/*
 * Compares the table sizes an operation is about to need with the read limits and refuses the
 * first one that is too large. One function makes the decision, a second pairs it with the
 * offending size and its limit, and the last turns that pair into a German and English failure.
 * Since all three rest on the same decision, the limit reported is the one that was passed.
 * Nothing is stored or changed here.
 */
#include "core/model/table_limits.h"

#include "core/messages/read_failure.h"

#include <algorithm>
#include <string>

namespace kuvix {

TableLimit passedLimit(const TableSizes& sizes, const ReadLimits& limits)
{
    if (sizes.points > limits.points)
        return TableLimit::Points;
    if (sizes.lines > limits.lines)
        return TableLimit::Lines;
    // The two tests differ at the boundary: with a limit of 100, a single entry of 100 points is
    // refused, but 100 numbers in all entries together still fit.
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
        // Either size may have tripped the limit, so the larger is reported: 5 per line and 120 in
        // all against 100 gives 120.
        return {TableLimit::LinePoints, std::max(sizes.pointsPerLine, sizes.pointNumbers), limits.pointNumbers};
    }
    return {};
}

void checkTableSizes(const TableSizes& sizes, const ReadLimits& limits)
{
    const auto number = [](std::int64_t value) { return std::to_string(value); };
    const LimitPassed passed = limitPassed(sizes, limits);
    const std::string most = number(passed.most);
    switch (passed.limit) {
    case TableLimit::None:
        return;
    case TableLimit::Points:
        throw ReadFailure("Zu viele Punkte (" + number(sizes.points) + ", höchstens " + most + ")",
                          "Too many points (" + number(sizes.points) + ", at most " + most + ")");
    case TableLimit::Lines:
        throw ReadFailure("Zu viele Linien (" + number(sizes.lines) + ", höchstens " + most + ")",
                          "Too many lines (" + number(sizes.lines) + ", at most " + most + ")");
    case TableLimit::LinePoints:
        // The per-line wording wins when both sizes are too large; the wording below is reached
        // only when the total alone passes its limit.
        if (sizes.pointsPerLine >= limits.pointNumbers || sizes.pointNumbers <= limits.pointNumbers)
            throw ReadFailure("Zu viele Linienpunkte (" + number(sizes.pointsPerLine) + " je Linie, höchstens " + most +
                                  " in allen)",
                              "Too many line points (" + number(sizes.pointsPerLine) + " per line, at most " + most +
                                  " in all)");
        throw ReadFailure("Zu viele Linienpunkte (" + number(sizes.pointNumbers) + ", höchstens " + most + ")",
                          "Too many line points (" + number(sizes.pointNumbers) + ", at most " + most + ")");
    }
}

} // namespace kuvix
