/*
 * Checks which call of a language-marked pair opens a message box, and which bytes of a text are
 * re-encoded before display. The message tests pass in a RecordingHost and afterwards inspect the
 * boxes it recorded. The text test needs no host and compares the bytes displayText returns.
 */
#include "core/messages/messages.h"
#include "core/text/text_encoding.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

namespace kuvix {
namespace {

using testing::RecordingHost;
using testing::ShownMessage;

TEST(MessageInLanguage, OnlyTheCallInTheCurrentLanguageShowsABox)
{
    struct Case {
        Language current;
        const char* mark;
        bool shown;
    };
    // The mark counts as one whole letter in either case: an unknown, empty or longer mark opens
    // no box.
    const Case cases[] = {
        {Language::German, "D", true},  {Language::German, "d", true},  {Language::German, "E", false},
        {Language::English, "E", true}, {Language::English, "e", true}, {Language::English, "D", false},
        {Language::German, "X", false}, {Language::English, "", false}, {Language::English, "EN", false},
    };
    for (const Case& c : cases) {
        // A fresh host per case keeps the count at 0 or 1; a shared one would add up the boxes of
        // earlier cases.
        RecordingHost host;
        messageInLanguage(host, c.current, c.mark, "text", "title");
        EXPECT_EQ(host.messages().size(), c.shown ? 1u : 0u) << "mark '" << c.mark << "'";
        if (c.shown) {
            EXPECT_EQ(host.events.front().buttons, Buttons::Ok);
        }
    }
}

TEST(MessageInLanguage, APairShowsOnlyTheGermanBoxInGermanMode)
{
    RecordingHost host;
    const Notice notice{"Fehler beim Laden von a.3dl", "Fehler", "Error while loading a.3dl", "Error"};
    showNotice(host, Language::German, notice);
    // ShownMessage takes the title first and the text second, the reverse of their order in
    // Notice.
    EXPECT_EQ(host.messages(), (std::vector<ShownMessage>{{"Fehler", "Fehler beim Laden von a.3dl"}}));
    RecordingHost english;
    showNotice(english, Language::English, notice);
    EXPECT_EQ(english.messages(), (std::vector<ShownMessage>{{"Error", "Error while loading a.3dl"}}));
}

TEST(DisplayText, KeepsUtf8AndDecodesWindows1252)
{
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // A hex escape swallows every hex digit after it, so a row whose next letter is a to f needs a
    // split literal.
    const Case cases[] = {
        {"Haus", "Haus"},
        {"H\xC3\xA4user", "H\xC3\xA4user"},              // valid UTF-8 stays
        {"H\xE4user", "H\xC3\xA4user"},                  // Windows-1252 a-umlaut
        {"\x80 \x9F", "\xE2\x82\xAC \xC5\xB8"},          // euro sign, Y with diaeresis
        {"\xC3", "\xC3\x83"},                            // a cut UTF-8 sequence is not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // an encoded surrogate is not UTF-8
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                // nor an overlong form
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayText(c.bytes), c.shown) << "bytes '" << c.bytes << "'";
}

} // namespace
} // namespace kuvix
