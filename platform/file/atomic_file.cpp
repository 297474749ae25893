#include "platform/file/atomic_file.h"

#include "platform/file/regular_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kuvix {

namespace {

std::string systemError(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to path really replaces: the end of a chain of symbolic links, so that
// every link survives the rename, also one whose file does not exist yet (the write then
// makes it where the link points). 0 in error, or ELOOP for a chain that never ends.
std::string replacedFile(const std::string& path, int& error)
{
    error = 0;
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size())
            return current;
        const std::string named(target.data(), std::size_t(length));
        current = named.starts_with('/') ? named : folderOf(current) + "/" + named;
    }
    error = ELOOP;
    return current;
}

// The mode a new file gets from the process's file mode mask.
mode_t newFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += written;
        left -= std::size_t(written);
    }
    return true;
}

// True for the name of a temporary file of this rule for the file leaf: "." leaf "."
// and the six letters or digits that mkstemp puts in.
bool isTemporaryOf(std::string_view entry, std::string_view leaf)
{
    const std::size_t prefix = leaf.size() + 2;
    if (entry.size() != prefix + 6 || entry[0] != '.' || entry.substr(1, leaf.size()) != leaf ||
        entry[leaf.size() + 1] != '.')
        return false;
    for (char c : entry.substr(prefix))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes what killed writes of the file left in its folder. Only regular files of this
// user that nobody has changed for staleTemporaryAge go: a write that runs at this moment
// keeps its file, and nothing that merely looks like ours (a link, another user's file) is
// touched.
void removeStaleTemporaries(const std::string& folder, const std::string& leaf)
{
    DIR* directory = opendir(folder.c_str());
    if (!directory)
        return;
    const std::time_t now = std::time(nullptr);
    const auto age = std::chrono::duration_cast<std::chrono::seconds>(staleTemporaryAge).count();
    while (const dirent* entry = readdir(directory)) {
        if (!isTemporaryOf(entry->d_name, leaf))
            continue;
        const std::string candidate = folder + "/" + entry->d_name;
        struct stat status {};
        if (lstat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
            now - status.st_mtime >= age)
            unlink(candidate.c_str());
    }
    closedir(directory);
}

// What a copy gives the file besides its bytes: the source's permission bits and date.
struct Stamp {
    mode_t mode = 0;
    struct timespec modified {};
};

std::optional<FileError> failure(int number) { return FileError{number, systemError(number)}; }

// The rule itself. Without a stamp, a replaced file keeps its permission bits and a new one
// gets the mask's.
std::optional<FileError> replaceFile(const std::string& path, std::span<const std::string_view> pieces,
                                     const Stamp* stamp)
{
    if (path.empty())
        return failure(ENOENT);
    int linkError = 0;
    const std::string target = replacedFile(path, linkError);
    if (linkError != 0)
        return failure(linkError);

    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return failure(EISDIR);
    // A FIFO, device or socket under the name is no file of ours: renaming over it would
    // put a plain file in place of, say, /dev/null.
    if (replacing && !S_ISREG(existing.st_mode))
        return FileError{EINVAL, "not a regular file"};
    // The rename below would replace a write-protected file as readily as any other, since
    // only the folder's permission counts for it; the file's own is asked here.
    if (replacing && access(target.c_str(), W_OK) != 0)
        return failure(errno);
    if (replacing && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return failure(EACCES);
    const mode_t mode = stamp ? stamp->mode : replacing ? (existing.st_mode & 07777) : newFileMode();

    std::string temporary = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return failure(errno);
    temporary.assign(pattern.data());

    auto fail = [&](int error) -> std::optional<FileError> {
        close(fd);
        unlink(temporary.c_str());
        return failure(error);
    };

    for (std::string_view piece : pieces)
        if (!writeAll(fd, piece))
            return fail(errno);
    if (fchmod(fd, mode) != 0)
        return fail(errno);
    if (stamp) {
        // The access time is left to the system; only the date of the last change counts.
        const struct timespec times[2] = {{0, UTIME_OMIT}, stamp->modified};
        if (futimens(fd, times) != 0)
            return fail(errno);
    }
    if (fsync(fd) != 0)
        return fail(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return failure(error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return failure(error);
    }
    removeStaleTemporaries(folderOf(target), nameOf(target));
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces)
{
    if (std::optional<FileError> error = replaceFile(path, pieces, nullptr))
        return std::move(error->reason);
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text)
{
    const std::string_view pieces[] = {text};
    return writeFileAtomically(path, pieces);
}

std::optional<FileError> writeFileAtomicallyNumbered(const std::string& path, std::string_view text)
{
    const std::string_view pieces[] = {text};
    return replaceFile(path, pieces, nullptr);
}

std::optional<FileError> copyFileAtomically(const std::string& source, const std::string& destination)
{
    struct stat from {};
    if (stat(source.c_str(), &from) != 0)
        return failure(errno);
    struct stat to {};
    if (stat(destination.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)
        return std::nullopt; // the file is already where it should be
    const FileBytes bytes = readRegularFile(source, copyLimit);
    if (!bytes.done())
        return bytes.failure();
    const std::string_view pieces[] = {bytes.bytes};
    const Stamp stamp{from.st_mode & 07777, from.st_mtim};
    return replaceFile(destination, pieces, &stamp);
}

} // namespace kuvix
