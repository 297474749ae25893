#pragma once
// The sizes beyond which the scene's tables are not made. They keep a file that multiplies
// a few points a billion times, and an editor sweep asked for a billion steps, from
// exhausting the memory or the 32-bit counts: both are refused before anything is stored.
#include "core/model/scene.h"

#include <cstdint>

namespace kuvix {

// A file is read whole into memory, and kept so while its tables are filled: 2 GiB keeps
// every offset into it within 31 bits and the peak of a load within a few times the file.
inline constexpr std::int64_t defaultFileByteLimit = std::int64_t(1) << 31;
// The longest 3DL file the programs read (and so the longest their writers write).
inline constexpr std::int64_t maxFileBytes = defaultFileByteLimit;

struct ReadLimits {
    std::int64_t points = 8'000'000;
    std::int64_t lines = 4'000'000;
    std::int64_t pointNumbers = defaultPointNumberLimit; // point numbers of all line entries together
    std::int64_t fileBytes = defaultFileByteLimit;        // the length of a 3DL file
};

// The tables an operation is about to make or grow to.
struct TableSizes {
    std::int64_t points = 0;        // point slots
    std::int64_t lines = 0;         // line entry slots
    std::int64_t pointsPerLine = 0; // the most points one entry may hold
    // The point numbers all entries will hold together, as far as known beforehand (0 when
    // they are only counted as the entries are filled).
    std::int64_t pointNumbers = 0;
};

enum class TableLimit { None, Points, Lines, LinePoints };

// The first limit the sizes pass, in the order points, lines, line points; None when they
// fit. One entry alone must leave room in the store of all point numbers.
TableLimit passedLimit(const TableSizes& sizes, const ReadLimits& limits);

// The size that passed a limit and the limit, for the messages that name it.
struct LimitPassed {
    TableLimit limit = TableLimit::None;
    std::int64_t size = 0;
    std::int64_t most = 0;
};
LimitPassed limitPassed(const TableSizes& sizes, const ReadLimits& limits);

// Throws the reader's failure for the first limit the sizes pass ("Too many points (N, at
// most M)", "Too many lines (N, at most M)", "Too many line points (N per line, at most M
// in all)", or of all entries together "Too many line points (N, at most M)"); returns
// when they fit. Every reader and importer refuses an oversized file with these words.
void checkTableSizes(const TableSizes& sizes, const ReadLimits& limits);

} // namespace kuvix
