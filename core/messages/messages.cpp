/*
 * Filters message boxes by language: showNotice sends both versions of a notice through
 * messageInLanguage, which passes on the one whose mark fits.
 */
#include "core/messages/messages.h"

namespace kuvix {

void messageInLanguage(Host& host, Language current, std::string_view mark, std::string_view text,
                       std::string_view title)
{
    if (mark.size() != 1)
        return;
    // Only a to z are raised, so 'd' counts as 'D' whatever the locale.
    const char upper = (mark[0] >= 'a' && mark[0] <= 'z') ? char(mark[0] - 'a' + 'A') : mark[0];
    const bool matches = (upper == 'D' && current == Language::German) || (upper == 'E' && current == Language::English);
    if (!matches)
        return;
    host.messageBox(text, title, Buttons::Ok);
}

void showNotice(Host& host, Language current, const Notice& notice)
{
    messageInLanguage(host, current, "D", notice.german, notice.germanTitle);
    messageInLanguage(host, current, "E", notice.english, notice.englishTitle);
}

} // namespace kuvix
