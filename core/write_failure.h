#pragma once
// Why a file was not written, in both languages: the system's reason, or the refusal of a
// scene too large for the reader that would have to read the file back.
#include "core/options.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kuvix {

struct WriteFailure {
    std::string german;
    std::string english;

    const std::string& in(Language language) const { return language == Language::German ? german : english; }
};

// The system's reason ("No space left on device"), the same in both languages.
WriteFailure systemWriteFailure(const std::string& reason);

// "the scene needs N MB, more than a FORMAT file may hold (L MB)" for a text of bytes bytes
// that the reader of FORMAT (at most limit bytes) would refuse; callers put the file name
// in front, as they do with the system's reason. Writers check this before they write
// anything, so the suite never saves a file it cannot open again.
WriteFailure sceneTooLarge(std::string_view format, std::uint64_t bytes, std::uint64_t limit);

} // namespace kuvix
