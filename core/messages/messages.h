#pragma once
// Every notice of the display programs exists in German and in English and is shown in the
// current language only. A notice is issued as a pair of calls, one per language; only the
// call whose language mark matches the current language shows a box.
#include "core/messages/host.h"
#include "core/settings/options.h"

#include <string>
#include <string_view>

namespace kuvix {

// Shows text and title in a message box with an OK button when mark ("D" for German, "E"
// for English, in either case) names the current language; any other call does nothing.
// The box shows the arrow pointer over itself (the Host's box does that), so a load that
// shows the hourglass needs no pointer change of its own.
void messageInLanguage(Host& host, Language current, std::string_view mark, std::string_view text,
                       std::string_view title);

// A notice in both languages. The texts are UTF-8; bytes taken from a file must be decoded
// with displayText first.
struct Notice {
    std::string german;
    std::string germanTitle;
    std::string english;
    std::string englishTitle;

    const std::string& text(Language language) const { return language == Language::German ? german : english; }
    const std::string& title(Language language) const
    {
        return language == Language::German ? germanTitle : englishTitle;
    }
};

// The pair of calls for one notice.
void showNotice(Host& host, Language current, const Notice& notice);

// Whether an operation shows its notices; the screen saver runs the same operations silently.
enum class Reporting { Shown, Silent };

} // namespace kuvix
