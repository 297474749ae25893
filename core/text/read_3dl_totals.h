#pragma once
// Step 6 of the load: the sizes of the tables, worked out from the counted text before
// anything is stored, so that the tables are allocated once and exactly. The copy blocks
// and sweeps are estimated as the format always did, with the copies of a rotation counted
// as the sweep counts them; two estimates that can fall short of what the sweeps store (a
// DRAG/P, and a plane sweep) are raised to what the sweep stores.
#include <cstdint>

namespace kuvix {

class LoadText;

struct LoadTotals {
    std::int64_t points = 0;
    std::int64_t lines = 0;
    std::int64_t plotPoints = 0;
    std::int64_t maxLinePoints = 0;
};

// Throws ReadFailure for a rotation step of 0 and for totals beyond the range of numbers.
LoadTotals countTotals(const LoadText& text);

} // namespace kuvix
