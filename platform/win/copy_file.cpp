/*
 * Replaces files by way of a temporary one. Both public functions hand replaceFile two callbacks,
 * one that writes the content and one that sets mode or times, and it runs them in that order on
 * the temporary file before renaming it. Errors travel as errno values, 0 meaning success, and the
 * first one ends the work and is returned.
 */
#include "platform/win/copy_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kuvix::win {

namespace {

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".", so the result always names a
// folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode()
{
    // The mask can only be read by setting it, so it is put back at once; a mask of 022 yields
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool writeAll(int fd, const char* bytes, std::size_t size)
{
    // write may take fewer bytes than offered: of 10 it may take 6, and the next round offers the
    // remaining 4.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

// The one place where a file is replaced: `fill` writes the content into the temporary
// file and returns 0 or an errno; `finish` sets its mode and times before it is renamed.
int replaceFile(const std::string& path, const std::function<int(int)>& fill, const std::function<int(int)>& finish)
{
    if (path.empty())
        return ENOENT;
    // The temporary file shares the destination's folder because rename cannot cross file systems.
    std::string temporary = folderOf(path) + "/." + nameOf(path) + ".XXXXXX";
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errno;
    // mkstemp has replaced the X's; rename and unlink need the actual name.
    temporary.assign(pattern.data());
    int error = fill(fd);
    if (error == 0)
        error = finish(fd);
    // Content is flushed before the rename, so a write error reported late still leaves the
    // destination untouched.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace

int copyFile(const std::string& source, const std::string& destination)
{
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return errno;
    struct stat from {};
    if (::fstat(input, &from) != 0) {
        const int error = errno;
        ::close(input);
        return error;
    }
    struct stat to {};
    // Device and inode together also recognise hard and symbolic links to the source.
    if (::stat(destination.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
        ::close(input); // the file is already where it should be
        return 0;
    }
    const int error = replaceFile(
        destination,
        [input](int output) {
            std::vector<char> buffer(1 << 16);
            for (;;) {
                const ssize_t got = ::read(input, buffer.data(), buffer.size());
                if (got < 0) {
                    if (errno == EINTR)
                        continue;
                    return errno;
                }
                if (got == 0)
                    return 0;
                if (!writeAll(output, buffer.data(), std::size_t(got)))
                    return errno;
            }
        },
        [&from](int output) {
            if (::fchmod(output, from.st_mode & 07777) != 0)
                return errno;
            // Times are set after the last write, which would otherwise change the modification
            // time again.
            const struct timespec times[2] = {from.st_atim, from.st_mtim};
            return ::futimens(output, times) != 0 ? errno : 0;
        });
    ::close(input);
    return error;
}

int writeWholeFile(const std::string& path, std::string_view text)
{
    // An existing file's permission bits carry over, since mkstemp creates its file readable by
    // the owner alone.
    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    return replaceFile(
        path, [text](int output) { return writeAll(output, text.data(), text.size()) ? 0 : errno; },
        [mode](int output) { return ::fchmod(output, mode) != 0 ? errno : 0; });
}

} // namespace kuvix::win
