#pragma once
#include "core/messages/dialog_requests.h"

#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

// How core talks to the person in front of the program. Each program implements it with
// its windows, kuvtool with plain text, tests with a recorder. Nothing in core prints,
// exits or opens a window by itself.
class Host {
public:
    virtual ~Host() = default;

    // A modal message box; returns the button pressed.
    virtual Answer messageBox(std::string_view text, std::string_view title, Buttons buttons) = 0;

    // The progress window: at most one at a time.
    virtual void openProgress(std::string_view title) = 0;
    virtual void setProgressText(std::string_view text) = 0;
    virtual void closeProgress() = 0;

    virtual void setHourglass(bool on) = 0;

    // File dialogs; an empty answer means cancelled.
    virtual std::string openFileName(std::string_view title, const std::vector<FileFilter>& filters,
                                     std::string_view proposedName, MustExist mustExist) = 0;
    virtual std::string saveFileName(std::string_view title, const std::vector<FileFilter>& filters,
                                     std::string_view proposedName, OverwriteQuestion question) = 0;
};

} // namespace kuvix
