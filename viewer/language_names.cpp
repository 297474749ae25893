/*
 * Chooses the texts and file names that go with the current language and opens the help under the
 * name chosen. helpCommand uses what setLanguageNames last stored, so that function has to run
 * first, and again after a change of language.
 */
#include "viewer/language_names.h"

#include "win/help_viewer.h"
#include "viewer/notice.h"
#include "viewer/program_files.h"

namespace kuvix::viewer {

void setLanguageNames(Program& program)
{
    LanguageNames& names = program.names;
    if (program.settings.language() == Language::German) {
        names.versionText = "Version 2.0d, letztes Update 20.05.1997 11:21:00";
        names.infoFileName = "infodeut.txt";
        if (findProgramFile(program.paths, germanHelpFile)) {
            names.helpFileName = germanHelpFile;
        } else {
            notify(program,
                   {"Die deutsche Version der Hilfedatei ist nicht verfügbar. Die englische Version wird eingestellt.", ""},
                   {"Meldung", ""});
            // The substitute is stored without checking that it exists; helpCommand passes it on
            // all the same.
            names.helpFileName = englishHelpFile;
        }
    } else {
        names.versionText = "Version 2.0e, last update 20.05.1997 11:21:00";
        names.infoFileName = "infoengl.txt";
        if (findProgramFile(program.paths, englishHelpFile)) {
            names.helpFileName = englishHelpFile;
        } else {
            notify(program, {"", "English version of helpfine not available. Selecting German version."},
                   {"", "Warning"});
            names.helpFileName = germanHelpFile;
        }
    }
}

void helpCommand(Program& program)
{
    // The two parts are joined without a separator, so programDir must already end with one.
    win::winHelp(program.desktop->app, program.paths.programDir + program.names.helpFileName, win::HelpCommand::Index,
                 program.settings.language());
}

} // namespace kuvix::viewer
