/*
 * Hands both language versions of a notice to messageInLanguage, which shows only the one whose
 * tag fits the current language.
 */
#include "viewer/notice.h"

#include "core/messages/messages.h"

namespace kuvix::viewer {

void notify(Program& program, Bilingual text, Bilingual title)
{
    const Language language = program.settings.language();
    Host& host = program.desktop->host;
    messageInLanguage(host, language, "D", text.german, title.german);
    messageInLanguage(host, language, "E", text.english, title.english);
}

} // namespace kuvix::viewer
