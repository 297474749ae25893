#pragma once
#include "platform/file/atomic_file.h"
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"

#include <string>

namespace kuvix::setup {

// Copies what "install.inf" of the source folder lists into the installation folder,
// asking before an existing file is replaced, with the progress window up meanwhile. A
// missing source is reported and the copying goes on; a failure of the file system ends it
// with the error's number. Sets sourceFolder and gives installFolder its final "/".
void installFiles(const SetupDesktop& desktop, SetupState& state);

// The message of a failed file operation: the question whether the disk is full or
// write-protected, and the error's number and text.
void reportInstallFailure(const SetupDesktop& desktop, const SetupState& state, const FileError& error);

// The folder with a final "/" (added only when it is missing, so that repeating the step
// does not double it).
std::string withFinalSlash(std::string folder);

} // namespace kuvix::setup
