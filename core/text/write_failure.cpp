/*
 * Builds the German and English texts that say why a file was not written, and maps a writer's
 * counts onto the reader's table check. A writer passes its counts to limitPassedByText and, if a
 * limit is passed, gives the result to sceneBeyondLimit for the wording. The functions keep no
 * state and only return values.
 */
#include "core/text/write_failure.h"

#include "core/text/byte_size.h"

namespace kuvix {

WriteFailure systemWriteFailure(const std::string& reason) { return WriteFailure{reason, reason}; }

WriteFailure sceneTooLarge(std::string_view format, std::uint64_t bytes, std::uint64_t limit)
{
    const std::string kind(format);
    // Both sentences carry the same two sizes; only the decimal mark differs, a comma in German
    // and a point in English.
    return WriteFailure{"die Szene braucht " + byteSizeText(bytes, ',') + ", mehr als eine " + kind +
                            "-Datei fassen kann (" + byteSizeText(limit, ',') + ")",
                        "the scene needs " + byteSizeText(bytes, '.') + ", more than a " + kind +
                            " file may hold (" + byteSizeText(limit, '.') + ")"};
}

WriteFailure sceneBeyondLimit(std::string_view format, const LimitPassed& passed)
{
    const std::string kind(format);
    const std::string size = std::to_string(passed.size);
    const std::string most = std::to_string(passed.most);
    const char* german = "";
    const char* english = "";
    switch (passed.limit) {
    // None shares the wording for points, so the sentence stays whole even if a caller passes a
    // result without a limit.
    case TableLimit::None:
    case TableLimit::Points:
        german = " Punkte";
        english = " points";
        break;
    case TableLimit::Lines:
        german = " Linien";
        english = " lines";
        break;
    case TableLimit::LinePoints:
        german = " Punktnummern in ihren Linien";
        english = " point numbers in its lines";
        break;
    }
    return WriteFailure{"die Szene hat " + size + german + ", mehr als eine " + kind + "-Datei fassen kann (" + most + ")",
                        "the scene has " + size + english + ", more than a " + kind + " file may hold (" + most + ")"};
}

LimitPassed limitPassedByText(std::int64_t points, std::int64_t entries, std::int64_t pointNumbers,
                              std::int64_t longestEntry, const ReadLimits& limits)
{
    // TableSizes takes the longest entry before the sum of point numbers, the reverse of the
    // parameters here. All are 64-bit integers, so a mix-up would compile unnoticed.
    return limitPassed(TableSizes{points, entries, longestEntry, pointNumbers}, limits);
}

} // namespace kuvix
