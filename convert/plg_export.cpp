/*
 * Saves the scene as a PLG file and tells the user how it went. exportPlg settles the path, asks
 * before an existing file is replaced, builds the whole text in memory and hands it to the atomic
 * writer. A text that is too long and an error of the system both end up in one WriteFailure, so a
 * single notice serves for both.
 */
#include "convert/plg_export.h"

#include "convert/plg_export_text.h"
#include "platform/file/atomic_file.h"
#include "core/messages/messages.h"
#include "convert/whole_file.h"
#include "core/text/read_3dl.h"
#include "core/text/text_encoding.h"
#include "core/text/write_failure.h"

#include <filesystem>

namespace kuvix {

ExportResult exportPlg(std::string& path, const Scene& scene, const Settings& settings, Host& host)
{
    // The answer goes into the caller's string, so the chosen path is still known there after the
    // export.
    if (path.empty())
        path = chooseFileToLoad(host, settings.language(), GemFilter::Without);
    if (path.empty())
        return ExportResult::NotWritten;

    const Language language = settings.language();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const bool german = language == Language::German;
        const Answer answer = host.messageBox(german ? "Datei existiert. Überschreiben?" : "File exists. Overwrite?",
                                              german ? "Warnung" : "Warning", Buttons::YesNo);
        // Anything but a clear Yes keeps the file.
        if (answer != Answer::Yes)
            return ExportResult::NotWritten;
    }

    // The import takes no file longer than importFileLimit: a longer text is not written,
    // and the old file stays.
    const std::string text = plgText(scene);
    // Stays empty when the text was written, so its presence alone decides between the two notices
    // below.
    std::optional<WriteFailure> failure;
    if (text.size() > importFileLimit)
        failure = sceneTooLarge("PLG", text.size(), importFileLimit);
    else if (const std::optional<std::string> reason = writeFileAtomically(path, text))
        failure = systemWriteFailure(*reason);
    if (failure) {
        const std::string shown = displayText(path);
        showNotice(host, language,
                   Notice{"Fehler beim PLG-Export von " + shown + ": " + failure->german, "Fehler",
                          "Error while exporting PLG to " + shown + ": " + failure->english, "Error"});
        return ExportResult::Failed;
    }
    showNotice(host, language, Notice{"PLG-Datei exportiert.", "Info", "PLG-file exported.", "Info"});
    return ExportResult::Written;
}

} // namespace kuvix
