#include "platform/file/atomic_file.h"

#include "platform/file/regular_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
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

// The marker of a temporary file's name: ".NAME.kuvix-XXXXXX.tmp". No user names a file so,
// so a file of that name is the remains of a write of ours, and nothing else ever is.
constexpr std::string_view temporaryMarker = ".kuvix-";
constexpr std::string_view temporaryEnd = ".tmp";
constexpr std::size_t temporaryLetters = 6;

std::string temporaryName(const std::string& folder, const std::string& leaf, std::string_view letters)
{
    return folder + "/." + leaf + std::string(temporaryMarker) + std::string(letters) + std::string(temporaryEnd);
}

// True for the name of a temporary file of this rule for the file leaf.
bool isTemporaryOf(std::string_view entry, std::string_view leaf)
{
    const std::size_t prefix = 1 + leaf.size() + temporaryMarker.size();
    if (entry.size() != prefix + temporaryLetters + temporaryEnd.size() || entry[0] != '.' ||
        entry.substr(1, leaf.size()) != leaf || entry.substr(1 + leaf.size(), temporaryMarker.size()) != temporaryMarker ||
        entry.substr(prefix + temporaryLetters) != temporaryEnd)
        return false;
    for (char c : entry.substr(prefix, temporaryLetters))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Six letters or digits that no earlier call gave, for the name of a temporary file.
std::string randomLetters()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[temporaryLetters] = {};
    std::size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    if (got < sizeof bytes) {
        // No randomness from the kernel: the time and the process keep names of concurrent
        // writes apart well enough, and a clash only makes the caller try again.
        std::uint64_t seed = std::uint64_t(std::time(nullptr)) * 6364136223846793005u + std::uint64_t(getpid()) +
                             std::uint64_t(clock());
        for (unsigned char& byte : bytes) {
            seed = seed * 6364136223846793005u + 1442695040888963407u;
            byte = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string letters;
    for (unsigned char byte : bytes)
        letters.push_back(alphabet[byte % (sizeof alphabet - 1)]);
    return letters;
}

// Removes what killed writes of the file left in its folder under a temporary name: on a
// file system without unnamed files, or killed in the instant between naming the written
// file and renaming it. Only regular files of this user with exactly our temporary name
// that nobody has changed for staleTemporaryAge go: a write that runs at this moment keeps
// its file, and no file of the user's (".NAME.backup", a link, another user's file) is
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

// A file being written: unnamed (made with O_TMPFILE, so that a kill leaves nothing) or,
// where the file system has no unnamed files, under a temporary name of ours.
struct Temporary {
    int fd = -1;
    std::string name; // empty while the file has no name
};

// Makes the temporary file in the folder; -1 in fd and errno set on failure.
Temporary makeTemporary(const std::string& folder, const std::string& leaf)
{
    Temporary made;
    made.fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (made.fd >= 0)
        return made;
    // Only a file system (or kernel) without unnamed files sends us to a named one; a folder
    // that is missing or write-protected fails the same way for both.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return made;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(folder, leaf, randomLetters());
        made.fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (made.fd >= 0) {
            made.name = name;
            return made;
        }
        if (errno != EEXIST)
            return made;
    }
    return made;
}

// Gives the unnamed file a temporary name in the folder, so that it can be renamed over the
// target (a link cannot replace a file). 0 or the error's number.
int nameTemporary(Temporary& file, const std::string& folder, const std::string& leaf)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporaryName(folder, leaf, randomLetters());
        // AT_EMPTY_PATH needs a privilege; the link in /proc does the same for everybody.
        int linked = linkat(file.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked != 0 && errno != EEXIST) {
            const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
            linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (linked == 0) {
            file.name = name;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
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

    const std::string folder = folderOf(target);
    const std::string leaf = nameOf(target);
    Temporary temporary = makeTemporary(folder, leaf);
    if (temporary.fd < 0)
        return failure(errno);

    // Only a name this write made is ever removed.
    auto fail = [&](int error) -> std::optional<FileError> {
        if (temporary.fd >= 0)
            close(temporary.fd);
        if (!temporary.name.empty())
            unlink(temporary.name.c_str());
        return failure(error);
    };

    for (std::string_view piece : pieces)
        if (!writeAll(temporary.fd, piece))
            return fail(errno);
    // A file replaced for another user (a save by the superuser) stays that user's. Where the
    // system does not allow it (an ordinary user cannot give files away), the group alone is
    // tried, and failing that the file becomes the writer's, as any new file would. The
    // owner is set before the mode, as a change of owner clears the set-user bits.
    if (replacing && (existing.st_uid != geteuid() || existing.st_gid != getegid())) {
        if (fchown(temporary.fd, existing.st_uid, existing.st_gid) != 0)
            (void)fchown(temporary.fd, uid_t(-1), existing.st_gid);
    }
    if (fchmod(temporary.fd, mode) != 0)
        return fail(errno);
    if (stamp) {
        // The access time is left to the system; only the date of the last change counts.
        const struct timespec times[2] = {{0, UTIME_OMIT}, stamp->modified};
        if (futimens(temporary.fd, times) != 0)
            return fail(errno);
    }
    if (fsync(temporary.fd) != 0)
        return fail(errno);
    if (temporary.name.empty()) {
        if (const int error = nameTemporary(temporary, folder, leaf); error != 0)
            return fail(error);
    }
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (close(fd) != 0)
        return fail(errno);
    if (rename(temporary.name.c_str(), target.c_str()) != 0)
        return fail(errno);
    removeStaleTemporaries(folder, leaf);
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
