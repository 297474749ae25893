#include "convert/plg_export.h"

#include "convert/plg_export_text.h"
#include "platform/file/atomic_file.h"
#include "core/messages.h"
#include "core/read_3dl.h"

#include <filesystem>

namespace kuvix {

ExportResult exportPlg(std::string& path, const Scene& scene, const Settings& settings, Host& host)
{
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
        if (answer != Answer::Yes)
            return ExportResult::NotWritten;
    }

    if (const std::optional<std::string> failure = writeFileAtomically(path, plgText(scene))) {
        showNotice(host, language,
                   Notice{"Fehler beim PLG-Export. " + *failure, "Fehler", "Error while exporting PLG. " + *failure,
                          "Error"});
        return ExportResult::Failed;
    }
    showNotice(host, language, Notice{"PLG-Datei exportiert.", "Info", "PLG-file exported.", "Info"});
    return ExportResult::Written;
}

} // namespace kuvix
