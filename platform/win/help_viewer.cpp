/*
 * Shows help pages in a single Qt text browser that the application state owns. The first request
 * to show something creates the window; Quit only hides it, so later requests use it again. A name
 * that leads to no regular file produces a short notice in the same window. The two query
 * functions return empty text while the window is absent or hidden.
 */
#include "platform/win/help_viewer.h"

#include "platform/win/application_state.h"
#include "platform/win/file_lookup.h"
#include "platform/win/window_state.h"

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
        viewer->setOpenExternalLinks(true);
        viewer->resize(640, 480);
    }
    return *viewer;
}

QString escaped(std::string_view text)
{
    // The file name is placed inside HTML, where a "<" or "&" in it would otherwise be read as
    // markup.
    return toQString(text).toHtmlEscaped();
}

} // namespace

bool winHelp(Application& app, std::string_view helpFile, HelpCommand command, Language language)
{
    if (command == HelpCommand::Quit) {
        // Quit is handled before viewerOf is called, so closing help that was never opened creates
        // no window.
        if (app.state->helpViewer) {
            app.state->helpViewer->hide();
        }
        return true;
    }
    QTextBrowser& viewer = viewerOf(app);
    const bool german = language == Language::German;
    const std::optional<std::string> found = findExisting(helpFile);
    if (found && QFileInfo(toQString(*found)).isFile()) {
        const QString path = QFileInfo(toQString(*found)).absoluteFilePath();
        // Relative links and pictures in the page are looked for in the help file's own folder.
        viewer.setSearchPaths({QFileInfo(path).absolutePath()});
        // Our help files are HTML pages kept under their old names (.hlp).
        viewer.setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        // The title can be read only after the page is loaded; a page without one shows its file
        // name.
        const QString title = viewer.documentTitle();
        viewer.setWindowTitle(title.isEmpty() ? QFileInfo(path).fileName() : title);
    } else {
        const QString name = escaped(helpFile);
        // Drops the earlier page as the source before the notice replaces its text.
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
    viewer.raise();
    viewer.activateWindow();
    return viewer.isVisible();
}

std::string helpViewerCaption(const Application& app)
{
    const auto& viewer = app.state->helpViewer;
    return viewer && viewer->isVisible() ? toStdString(viewer->windowTitle()) : std::string();
}

std::string helpViewerText(const Application& app)
{
    const auto& viewer = app.state->helpViewer;
    return viewer && viewer->isVisible() ? toStdString(viewer->toPlainText()) : std::string();
}

} // namespace kuvix::win
