/*
 * Builds the filter list in the user's language and has the host ask for a file that must already
 * exist.
 */
#include "convert/load_dialog_call.h"

namespace kuvix {

std::string askForFileToLoad(Host& host, const Settings& settings, LoadDialogFilter filter)
{
    const bool german = settings.language() == Language::German;
    std::vector<FileFilter> filters{
        {german ? "Kuvix!-Objekte" : "Kuvix! objects", "*.3DL"},
        {german ? "REND386-Objekte" : "REND386 objects", "*.PLG"},
    };
    // Added before the entry for all files, so that the latter stays last in either case.
    if (filter == LoadDialogFilter::WithGem)
        filters.push_back({"Import GEM-Metafile", "*.GEM"});
    filters.push_back({german ? "Alle Files" : "All Files", "*.*"});
    return host.openFileName(german ? "Objekt laden" : "Load object", filters, "noname.3dl", MustExist::Yes);
}

} // namespace kuvix
