#pragma once
#include <string_view>

namespace kuvix {

// The language of every text the suite shows, from the settings' german bit; the window
// layer shows its own texts (dialog buttons, the overwrite question) in it as well.
enum class Language { German, English };

// A text given in both languages, as every text of the suite is; windows pick theirs
// when they are created.
struct Bilingual {
    std::string_view german;
    std::string_view english;

    std::string_view in(Language language) const { return language == Language::German ? german : english; }
    bool empty() const { return german.empty() && english.empty(); }
};

} // namespace kuvix
