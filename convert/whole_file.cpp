/*
 * Turns the outcome of one bounded read into either the file's bytes or an ImportFailure worded in
 * German and English.
 */
#include "convert/whole_file.h"

#include "convert/import_failure.h"
#include "core/text/text_encoding.h"
#include "platform/file/regular_file.h"

namespace kuvix {

std::string readWholeFile(const std::string& path, std::uint64_t limit)
{
    FileBytes file = readRegularFile(path, limit);
    if (file.done())
        return std::move(file.bytes);
    // Tested apart from the other failures because its message gives the limit, not a path or
    // reason.
    if (file.status == FileReadStatus::TooLarge)
        throw ImportFailure("Datei zu groß (mehr als " + std::to_string(limit) + " Bytes)",
                            "File too large (more than " + std::to_string(limit) + " bytes)");
    // The same reason text goes into both languages' messages.
    const std::string reason = file.reason();
    const std::string name = displayText(path);
    throw ImportFailure("Datei " + name + " nicht lesbar (" + reason + ")", "Cannot read " + name + " (" + reason + ")");
}

} // namespace kuvix
