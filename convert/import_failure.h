#pragma once
#include <stdexcept>
#include <string>
#include <utility>

namespace kuvix {

// A failure that ends an import: thrown where it is found, caught at the import's entry,
// which reports it in the user's language and falls back to the start object. It carries
// its short description in both languages.
struct ImportFailure : std::runtime_error {
    ImportFailure(std::string german, std::string english)
        : std::runtime_error(english), german(std::move(german)), english(std::move(english))
    {
    }
    std::string german;
    std::string english;
};

} // namespace kuvix
