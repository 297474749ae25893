#include "core/write_failure.h"

namespace kuvix {

namespace {

// Megabytes of a million bytes, rounded up to a tenth, the tenth left out when it is 0.
std::string megabytes(std::uint64_t bytes, char decimalMark)
{
    const std::uint64_t tenths = (bytes + 99999) / 100000;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += decimalMark + std::to_string(tenths % 10);
    return text;
}

} // namespace

WriteFailure systemWriteFailure(const std::string& reason) { return WriteFailure{reason, reason}; }

WriteFailure sceneTooLarge(std::string_view format, std::uint64_t bytes, std::uint64_t limit)
{
    const std::string kind(format);
    return WriteFailure{"die Szene braucht " + megabytes(bytes, ',') + " MB, mehr als eine " + kind +
                            "-Datei fassen kann (" + megabytes(limit, ',') + " MB)",
                        "the scene needs " + megabytes(bytes, '.') + " MB, more than a " + kind +
                            " file may hold (" + megabytes(limit, '.') + " MB)"};
}

} // namespace kuvix
