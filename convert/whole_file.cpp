/*
 * Reads a file whole into a string and turns a failed open or read into an ImportFailure with
 * German and English text.
 */
#include "convert/whole_file.h"

#include "convert/import_failure.h"
#include "core/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace kuvix {

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps CR and LF as they are in the file.
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.bad())
            return bytes;
    }
    const std::string reason = std::strerror(errno);
    const std::string name = displayText(path);
    throw ImportFailure("Datei " + name + " nicht lesbar (" + reason + ")", "Cannot read " + name + " (" + reason + ")");
}

} // namespace kuvix
