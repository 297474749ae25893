/*
 * Replaces a file in one step: the new content goes to a temporary file beside the target, gets
 * its mode, is flushed to disk and only then renamed over the target. A link is resolved first, so
 * that the rename hits the file it names. Errors come back as the system's text, and a failure
 * after the temporary file was created also removes it.
 */
#include "core/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kuvix {

namespace {

std::string systemError(int error) { return std::strerror(error); }

// The file a write to path really replaces: the target of a symbolic link, so that the
// link survives the rename.
std::string replacedFile(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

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

// The mode a new file gets from the process's file mode mask.
mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; after
        // EINTR it tries again.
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

} // namespace

std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces)
{
    if (path.empty())
        return systemError(ENOENT);
    const std::string target = replacedFile(path);

    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return systemError(EISDIR);
    const mode_t mode = replacing ? (existing.st_mode & 07777) : newFileMode();

    // rename works only within one file system, hence the same folder.
    std::string temporary = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return systemError(errno);
    temporary.assign(pattern.data());

    // The error comes in by value because close and unlink may change errno.
    auto fail = [&](int error) -> std::optional<std::string> {
        close(fd);
        unlink(temporary.c_str());
        return systemError(error);
    };

    for (std::string_view piece : pieces)
        if (!writeAll(fd, piece))
            return fail(errno);
    // mkstemp creates the file for its owner alone, so the mode is set here.
    if (fchmod(fd, mode) != 0)
        return fail(errno);
    if (fsync(fd) != 0)
        return fail(errno);
    // Handled without fail, which would close the descriptor a second time.
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return systemError(error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return systemError(error);
    }
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view text)
{
    const std::string_view pieces[] = {text};
    return writeFileAtomically(path, pieces);
}

} // namespace kuvix
