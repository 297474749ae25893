#pragma once
// What setup installed, kept beside the installation marker in the Windows folder, so that
// the uninstall takes away exactly that: the files it wrote (with their size and date when
// written, to tell a file the user changed since), the show folder it entered in win.ini and
// the program group it created.
#include "platform/file/file_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kuvix::setup {

struct InstalledFile {
    std::string path;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds since the epoch

    bool operator==(const InstalledFile&) const = default;
};

struct InstallRecord {
    std::string folder; // the installation folder, with its final "/"
    std::vector<InstalledFile> files;
    std::optional<std::string> showFolder; // the value setup entered as the saver's folder
    std::string group;                     // the program group setup created, or empty
};

// The record beside the installation marker: "Kuvix!20.lst" for "Kuvix!20.inf".
std::string recordPathFor(const std::string& markerPath);

// The record as written; none when there is none or it cannot be read. Lines it does not
// know are passed over.
std::optional<InstallRecord> readInstallRecord(const std::string& path);
[[nodiscard]] std::optional<FileError> writeInstallRecord(const std::string& path, const InstallRecord& record);

// The file as it is now, or none when it is not a regular file.
std::optional<InstalledFile> fileAsItIs(const std::string& path);

// Notes a file setup has just written, replacing what the record held for that path.
void noteInstalledFile(InstallRecord& record, const std::string& path);

} // namespace kuvix::setup
