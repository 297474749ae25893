#pragma once
#include "core/options.h"

#include <string_view>

namespace kuvix {

// A text given in both languages, as every text of the suite is; windows pick theirs
// when they are created.
struct Bilingual {
    std::string_view german;
    std::string_view english;

    std::string_view in(Language language) const { return language == Language::German ? german : english; }
};

} // namespace kuvix
