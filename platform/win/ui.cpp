/*
 * Splits a "|"-joined menu string into typed entries and picks the English or German button words,
 * keeping no state between calls.
 */
#include "platform/win/ui.h"

namespace kuvix::win {

// Empty entries count too: "Open||-|- File" gives item "Open", an empty item, a separator and
// heading "File"; an empty string gives one empty item.
std::vector<PopupItem> popupItems(std::string_view items)
{
    std::vector<PopupItem> parsed;
    for (;;) {
        const std::size_t bar = items.find('|');
        const std::string_view entry = items.substr(0, bar);
        PopupItem item;
        if (entry == "-") {
            item.kind = PopupItem::Kind::Separator;
        } else if (!entry.empty() && entry.front() == '-') {
            item.kind = PopupItem::Kind::Heading;
            // The minus only marks the heading: the rest is shown, without the blank that
            // "- ALL FRAMED LINES...-" leaves in front of it.
            std::string_view rest = entry.substr(1);
            while (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
            item.text = rest;
        } else {
            item.text = entry;
        }
        parsed.push_back(std::move(item));
        // Must come before the advance: npos + 1 wraps to 0, so the last entry would be parsed
        // forever.
        if (bar == std::string_view::npos) {
            return parsed;
        }
        items.remove_prefix(bar + 1);
    }
}

std::string_view buttonText(Answer answer, Language language)
{
    const bool german = language == Language::German;
    switch (answer) {
    case Answer::Ok: return "OK";
    case Answer::Cancel: return german ? "Abbrechen" : "Cancel";
    case Answer::Yes: return german ? "Ja" : "Yes";
    case Answer::No: return german ? "Nein" : "No";
    }
    // Reached only by a value outside the four cases.
    return {};
}

} // namespace kuvix::win
