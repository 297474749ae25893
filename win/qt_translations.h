#pragma once
#include "core/settings/language.h"

namespace kuvix::win {

class Application;

// Qt's own texts in the language: German loads Qt's German translations (Debian's
// qt6-translations-l10n) into the application, English removes them again. Calling it with
// the language in force changes nothing. Returns whether Qt now speaks the language; German
// without the translations installed leaves Qt's English texts.
bool useQtTranslations(Application& app, Language language);

} // namespace kuvix::win
