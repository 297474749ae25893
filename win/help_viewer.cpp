/*
 * Shows help pages in one text browser window, created on first use and kept in the application's
 * state. A request either hides that window or finds the file, probes it, and fills the window
 * with the page or with a message in the chosen language; it is then brought to the front. The
 * caption and text readers look at this same window.
 */
#include "win/help_viewer.h"

#include "win/application_state.h"
#include "win/file_lookup.h"
#include "win/window_state.h"
#include "platform/file/regular_file.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace kuvix::win {

namespace {

QTextBrowser& viewerOf(Application& app)
{
    auto& viewer = app.state->helpViewer;
    if (!viewer) {
        viewer = std::make_unique<QTextBrowser>();
        viewer->setWindowFlags(Qt::Window);
        // Web links go to the desktop's browser, while links to local pages open in this window.
        viewer->setOpenExternalLinks(true);
        viewer->resize(640, 480);
    }
    return *viewer;
}

// File names are put into HTML messages; unescaped, a "<" or "&" in one would be read as markup.
QString escaped(std::string_view text)
{
    return toQString(text).toHtmlEscaped();
}

// Our pages take some ten kilobytes; a file far beyond that, like one that is no regular
// file (a FIFO would hold the program, a device fill its memory), is not shown.
constexpr std::uint64_t helpFileLimit = 16u << 20;

} // namespace

bool winHelp(Application& app, std::string_view helpFile, HelpCommand command, Language language)
{
    // Handled before the viewer is asked for, so that quitting does not create a window just to
    // hide it. The window is hidden, not destroyed, and serves the next request.
    if (command == HelpCommand::Quit) {
        if (app.state->helpViewer) {
            app.state->helpViewer->hide();
        }
        return true;
    }
    QTextBrowser& viewer = viewerOf(app);
    const bool german = language == Language::German;
    const std::optional<std::string> found = findExisting(helpFile);
    // Only opened (without waiting) to learn what the name is and how long.
    const FileBytes probe = found ? readFileStart(*found, 0) : FileBytes{};
    // The size must be known before the browser gets the name, since it loads the whole file. A
    // file of exactly 16777216 bytes (16 << 20) is still shown.
    if (found && (!probe.done() || probe.size > helpFileLimit)) {
        viewer.setSource(QUrl());
        viewer.setHtml(german ? QStringLiteral("<h2>Hilfedatei nicht lesbar</h2><p>Die Hilfedatei <b>%1</b> ist keine "
                                               "gewöhnliche Datei oder größer als 16 MB und wird nicht angezeigt.</p>")
                                    .arg(escaped(*found))
                              : QStringLiteral("<h2>Help file cannot be read</h2><p>The help file <b>%1</b> is no "
                                               "regular file or larger than 16 MB and is not shown.</p>")
                                    .arg(escaped(*found)));
        viewer.setWindowTitle(german ? QStringLiteral("Hilfe") : QStringLiteral("Help"));
    } else if (found) {
        const QString path = QFileInfo(toQString(*found)).absoluteFilePath();
        // Lets pictures and pages named relatively be found beside the help file.
        viewer.setSearchPaths({QFileInfo(path).absolutePath()});
        // Our help files are HTML pages kept under their old names (.hlp).
        viewer.setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        const QString title = viewer.documentTitle();
        // A page without a title is captioned with its file name.
        viewer.setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    } else {
        const QString name = escaped(helpFile);
        viewer.setSource(QUrl());
        viewer.setHtml(german ? QStringLiteral("<h2>Hilfedatei nicht gefunden</h2><p>Die Hilfedatei <b>%1</b> "
                                               "ist nicht vorhanden.</p>")
                                    .arg(name)
                              : QStringLiteral("<h2>Help file not found</h2><p>The help file <b>%1</b> "
                                               "does not exist.</p>")
                                    .arg(name));
        viewer.setWindowTitle(german ? QStringLiteral("Hilfe") : QStringLiteral("Help"));
    }
    viewer.show();
    // The window may already be open behind others, where showing it again would change nothing.
    viewer.raise();
    viewer.activateWindow();
    return viewer.isVisible();
}

std::string helpViewerCaption(const Application& app)
{
    const auto& viewer = app.state->helpViewer;
    // A hidden viewer keeps its page, so without the visibility check a closed one would still
    // report its old caption.
    return viewer && viewer->isVisible() ? toStdString(viewer->windowTitle()) : std::string();
}

std::string helpViewerText(const Application& app)
{
    const auto& viewer = app.state->helpViewer;
    return viewer && viewer->isVisible() ? toStdString(viewer->toPlainText()) : std::string();
}

} // namespace kuvix::win
