/*
 * Checks passedLimit, which compares the sizes a load asks for with the read limits and names the
 * first one exceeded, or None.
 */
#include "core/model/table_limits.h"

#include <gtest/gtest.h>

namespace kuvix {
namespace {

TEST(TableLimits, EachSizeIsHeldAgainstItsLimit)
{
    // Points and entries may equal their limits. The 1000 serves two checks: an entry must stay
    // below it, so 999 fits and 1000 does not, while the point numbers together may reach it
    // exactly.
    const ReadLimits limits{100, 50, 1000};
    struct Case {
        const char* what;
        TableSizes sizes;
        TableLimit passed;
    };
    const Case cases[] = {
        {"all at their limits", {100, 50, 999, 1000}, TableLimit::None},
        {"one point more", {101, 50, 38, 0}, TableLimit::Points},
        {"one entry more", {100, 51, 38, 0}, TableLimit::Lines},
        {"an entry as long as the whole store", {100, 50, 1000, 0}, TableLimit::LinePoints},
        {"one point number more than the store holds", {100, 50, 38, 1001}, TableLimit::LinePoints},
        {"points are named first", {101, 51, 1000, 1001}, TableLimit::Points},
        // A sweep of two points in a billion steps asks for more than 32-bit counts.
        {"a billion steps", {2'000'000'002, 1'000'000'003, 1'000'000'001, 0}, TableLimit::Points},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passedLimit(c.sizes, limits), c.passed) << c.what;
}

} // namespace
} // namespace kuvix
