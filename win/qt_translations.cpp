/*
 * Switches Qt's own texts between English and German. The translator held in the application's
 * state doubles as the flag: it is set exactly while German is in force.
 */
#include "win/qt_translations.h"

#include "win/application_state.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kuvix::win {

bool useQtTranslations(Application& app, Language language)
{
    ApplicationState& state = *app.state;
    const bool german = language == Language::German;
    if (german == (state.qtTranslator != nullptr))
        return true;
    if (!german) {
        // Qt keeps only a pointer, so the translator is taken out before it is destroyed.
        QCoreApplication::removeTranslator(state.qtTranslator.get());
        state.qtTranslator.reset();
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    // On failure the state stays empty, so a later call tries again.
    if (!translator->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    state.qtTranslator = std::move(translator);
    return true;
}

} // namespace kuvix::win
