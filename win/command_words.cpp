/*
 * Splits a command text into words in one pass. A flag beside the word being built lets a quoted
 * empty word still count. Quotes join whatever touches them, so a'b c'd gives the single word ab
 * cd, and an open quotation or a final backslash gives up the whole result.
 */
#include "win/command_words.h"

namespace kuvix::win {

std::optional<std::vector<std::string>> commandWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            // The moved-from string has no dependable content until it is cleared.
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t closing = text.find('\'', i + 1);
            if (closing == std::string_view::npos)
                return std::nullopt;
            word.append(text.substr(i + 1, closing - i - 1));
            i = closing;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"')
                    break;
                // A backslash before any other character stays in the word, as does the character
                // after it.
                if (text[i] == '\\' && i + 1 < text.size() && std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
                    ++i;
                word.push_back(text[i]);
            }
        } else if (c == '\\') {
            if (++i >= text.size())
                return std::nullopt;
            word.push_back(text[i]);
        } else {
            word.push_back(c);
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace kuvix::win
