#pragma once
// Why a file was not written, in both languages: the system's reason, or the refusal of a
// scene too large for the reader that would have to read the file back.
#include "core/settings/options.h"
#include "core/model/table_limits.h"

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

// "the scene needs N MB, more than a FORMAT file may hold (L)" for a text of bytes bytes
// that the reader of FORMAT (at most limit bytes) would refuse; callers put the file name
// in front, as they do with the system's reason. Writers check this before they write
// anything, so the suite never saves a file it cannot open again.
WriteFailure sceneTooLarge(std::string_view format, std::uint64_t bytes, std::uint64_t limit);

// "the scene has N points, more than a FORMAT file may hold (L)", and the same for lines
// and for the point numbers of the lines: the table limit of the reader that a scene
// passes. Writers check the tables before they build any text.
WriteFailure sceneBeyondLimit(std::string_view format, const LimitPassed& passed);

// The limit of the 3DL reader that the tables of a written scene would pass, None when
// the reader takes them: points, the entries written and their point numbers as the
// reader stores them (a plane keeps room for its closing point).
LimitPassed limitPassedByText(std::int64_t points, std::int64_t entries, std::int64_t pointNumbers,
                              std::int64_t longestEntry, const ReadLimits& limits);

} // namespace kuvix
