#include "core/text/read_3dl_totals.h"

#include "core/text/number_reading.h"
#include "core/text/read_3dl_text.h"
#include "core/messages/read_failure.h"
#include "core/text/transforms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kuvix {

namespace {

// Totals are kept as doubles (a copy block of a copy block can exceed any integer type),
// truncated after every step as the integer arithmetic of the format did. Beyond 1e18 no
// table could hold the result anyway.
constexpr double largest = 1e18;

double whole(double value)
{
    if (!(std::fabs(value) <= largest))
        throw ReadFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
    return std::trunc(value);
}

std::int64_t asCount(double value) { return std::int64_t(std::max(0.0, whole(value))); }

// The counters of the object being counted; they return to 0 after each ENDOBJECT.
struct ObjectTotals {
    double points = 0;
    double lines = 0;
    double largestLine = 0;
    double reference = 0;
    // An upper bound of the segments of the object's entries, for the sweeps whose
    // estimate falls short.
    double segments = 0;
};

} // namespace

LoadTotals countTotals(const LoadText& text)
{
    LoadTotals totals;
    double points = 0;
    double lines = 0;
    double plotPoints = 0;
    double maxLinePoints = 0;
    ObjectTotals object;
    auto finishObject = [&] {
        points = whole(points + object.points);
        lines = whole(lines + object.lines);
        object = ObjectTotals{};
    };

    LineReader reader(text);
    std::string_view line;
    while (reader.next(line)) {
        if (line.starts_with("ENDOBJECT")) {
            finishObject();
        } else if (line.starts_with("BEGINPLOT")) {
            // A negative count reads no data lines; counting it would shrink the tables
            // below what the other blocks store.
            const double n = std::max(plotOpenerCount(line), 0);
            object.points = whole(object.points + n);
            plotPoints = whole(plotPoints + n);
            reader.seek(text.find("ENDPLOT", reader.position()) + 7);
        } else if (line.starts_with("BEGINLINE") || line.starts_with("BEGINPLANE")) {
            const bool planes = line.starts_with("BEGINPLANE");
            const std::int32_t n = std::max(openerCount(line), 0);
            object.lines = whole(object.lines + n);
            std::int64_t sum = 0;
            std::int64_t positive = 0;
            std::int32_t longest = std::numeric_limits<std::int32_t>::min();
            const LoadText::EntryCounts* counted = text.entryCountsAt(reader.position(), planes);
            if (counted != nullptr && counted->lines == n) {
                // The n lines a reader would return here were read when the block was counted.
                sum = counted->sum;
                positive = counted->positive;
                longest = counted->longest;
                reader.seek(counted->after);
            } else {
                for (std::int32_t k = 1; k <= n && reader.next(line); ++k) {
                    Fields fields(line, reader.readableEnd());
                    for (int skip = planes ? 4 : 1; skip > 0; --skip)
                        fields.next();
                    const std::int32_t count = fields.nextInteger();
                    sum += count;
                    positive += std::max(count, 0);
                    longest = std::max(longest, count);
                }
            }
            object.reference = whole(object.reference + double(sum));
            object.segments = whole(object.segments + double(positive));
            if (longest != std::numeric_limits<std::int32_t>::min()) {
                object.largestLine = std::max(object.largestLine, double(longest));
                maxLinePoints = std::max(maxLinePoints, double(longest));
            }
            reader.seek(text.find(planes ? "ENDPLANE" : "ENDLINE", reader.position()) + (planes ? 8 : 7));
        } else if (line.starts_with("BEGINCOPY")) {
            const double n = std::max(openerCount(line), 0);
            object.lines = whole(object.lines * n + object.lines);
            object.points = whole(object.points * n + object.points);
            object.segments = whole(std::max(0.0, object.segments * (n + 1)));
            object.reference = whole(object.reference + object.lines);
        } else if (line.starts_with("=")) {
            const std::string upper = upperCased(line);
            const bool planeSweep = upper.find("ROTATE/P,") != std::string::npos;
            const bool rotation = !planeSweep && upper.find("ROTATE,") != std::string::npos;
            const bool dragPlanes = upper.starts_with("=DRAG/P,");
            const bool drag = upper.starts_with("=DRAG,");
            if (!planeSweep && !rotation && !dragPlanes && !drag)
                continue;
            const CommandLine command = readCommandLine(line);
            const double a = command.values[0], b = command.values[1], c = command.values[2];
            const double sourcePoints = object.points;
            if (planeSweep) {
                const double copies = double(sweepCopies(a, b, c));
                double estimate = copies * std::max(object.points, object.reference);
                if (b - a == 360)
                    estimate -= 2 * object.lines;
                // Never below what the sweep holds at its fullest: the profile, one patch per
                // segment and copy, and the end cap (a full turn drops the profile only
                // after its patches are stored).
                estimate = std::max(estimate, 2 * object.lines + copies * object.segments);
                object.lines = whole(estimate);
                object.points = whole(object.points * (copies + 1));
                object.segments = whole(object.segments * (2 + 4 * copies));
            } else if (rotation) {
                // The sweep stores the copies the transform counts, and joins every source
                // point to them by one polyline of copies + 1 points: the slots of a line
                // entry must hold it, or a sweep in small steps could not be read at all.
                const double s = double(sweepCopies(a, b, c)) + 1;
                maxLinePoints = std::max(maxLinePoints, s);
                object.lines = whole(object.lines * s + object.points);
                object.points = whole(object.points * s);
                object.segments = whole((object.segments + sourcePoints) * s);
            } else if (dragPlanes) {
                // One plane per segment of every entry, not the largest entry's count.
                object.lines = whole(2 * object.lines + std::max(object.largestLine, object.segments));
                object.points = whole(2 * object.points);
                object.segments = whole(6 * object.segments);
            } else {
                object.lines = whole(2 * object.lines + object.points);
                object.points = whole(2 * object.points);
                object.segments = whole(2 * object.segments + sourcePoints);
            }
            object.reference = whole(object.reference + object.lines);
        }
    }
    finishObject();

    totals.points = asCount(points);
    totals.lines = asCount(lines);
    totals.plotPoints = asCount(plotPoints);
    totals.maxLinePoints = asCount(maxLinePoints);
    return totals;
}

} // namespace kuvix
