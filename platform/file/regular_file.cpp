#include "platform/file/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kuvix {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

FileBytes failed(FileReadStatus status, int error = 0)
{
    FileBytes result;
    result.status = status;
    result.error = error;
    return result;
}

// Appends up to count bytes, read until the end of the file; false when the system fails.
// The text grows as the bytes arrive, so a large count costs nothing for a short file. A regular
// file never reports "would block", so the non-blocking open changes nothing for it.
bool readUpTo(int fd, std::string& bytes, std::uint64_t count, int& error)
{
    constexpr std::size_t piece = std::size_t(1) << 16;
    std::uint64_t left = count;
    while (left > 0) {
        const std::size_t start = bytes.size();
        // What is reserved is filled first, so a file read into room for its length moves
        // no byte; beyond that, pieces.
        const std::size_t room = bytes.capacity() > start ? bytes.capacity() - start : piece;
        const std::size_t want = std::size_t(std::min<std::uint64_t>(left, room));
        bytes.resize(start + want);
        const ssize_t got = read(fd, bytes.data() + start, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0) {
            error = errno;
            bytes.resize(start);
            return false;
        }
        bytes.resize(start + std::size_t(got));
        if (got == 0)
            break;
        left -= std::uint64_t(got);
    }
    return true;
}

// Opens path for reading without waiting for a writer (a FIFO) or a carrier (a terminal),
// and checks that it is a regular file. fd is -1 when result says why not.
int openRegular(const std::string& path, FileBytes& result)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = failed(errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed, errno);
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        result = failed(FileReadStatus::Failed, errno);
        close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        result = failed(FileReadStatus::NotRegular);
        close(fd);
        return -1;
    }
    result.size = std::uint64_t(status.st_size);
    return fd;
}

} // namespace

std::string FileBytes::reason() const
{
    switch (status) {
    case FileReadStatus::Done:
        return {};
    case FileReadStatus::NotRegular:
        return "not a regular file";
    case FileReadStatus::TooLarge:
        return "file too large";
    case FileReadStatus::Missing:
    case FileReadStatus::Failed:
        break;
    }
    return std::strerror(error != 0 ? error : EIO);
}

FileError FileBytes::failure() const
{
    switch (status) {
    case FileReadStatus::NotRegular: return {EINVAL, reason()};
    case FileReadStatus::TooLarge: return {EFBIG, reason()};
    case FileReadStatus::Done:
    case FileReadStatus::Missing:
    case FileReadStatus::Failed: break;
    }
    return {error != 0 ? error : EIO, reason()};
}

FileBytes readRegularFile(const std::string& path, std::uint64_t limit)
{
    FileBytes result;
    const Descriptor fd(openRegular(path, result));
    if (fd.get() < 0)
        return result;
    if (result.size > limit) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // Room for one byte more than the length: the byte the 3DL reader appends then moves
    // nothing. Reading stops one byte past the limit, so a file that has grown beyond it
    // since it was opened is refused without being read on.
    result.bytes.reserve(std::size_t(result.size) + 1);
    const std::uint64_t count = limit == UINT64_MAX ? limit : limit + 1;
    if (!readUpTo(fd.get(), result.bytes, count, result.error)) {
        result.status = FileReadStatus::Failed;
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > limit) {
        result.status = FileReadStatus::TooLarge;
        result.bytes.clear();
        return result;
    }
    result.status = FileReadStatus::Done;
    return result;
}

FilePages readRegularFilePages(const std::string& path, std::uint64_t limit, std::size_t room)
{
    FilePages result;
    FileBytes& outcome = result.outcome;
    const Descriptor fd(openRegular(path, outcome));
    if (fd.get() < 0)
        return result;
    if (outcome.size > limit) {
        outcome.status = FileReadStatus::TooLarge;
        return result;
    }
    // As readRegularFile: room for the length taken at the open and the caller's bytes, and
    // reading stops one byte past the limit, so a file that has grown beyond it is refused.
    PageBytes& pages = result.pages;
    pages.reserve(std::size_t(outcome.size) + room + 1);
    for (;;) {
        if (pages.size() > limit) {
            outcome.status = FileReadStatus::TooLarge;
            pages = PageBytes();
            return result;
        }
        if (pages.size() == pages.capacity())
            pages.reserve(pages.capacity() * 2);
        const std::size_t start = pages.size();
        const std::size_t want = std::size_t(std::min<std::uint64_t>(pages.capacity() - start, limit - start + (limit == UINT64_MAX ? 0 : 1)));
        const ssize_t got = read(fd.get(), pages.data() + start, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            outcome.status = FileReadStatus::Failed;
            outcome.error = errno;
            pages = PageBytes();
            return result;
        }
        if (got == 0)
            break;
        pages.resize(start + std::size_t(got));
    }
    outcome.status = FileReadStatus::Done;
    return result;
}

FileBytes readFileStart(const std::string& path, std::size_t count)
{
    FileBytes result;
    const Descriptor fd(openRegular(path, result));
    if (fd.get() < 0)
        return result;
    if (!readUpTo(fd.get(), result.bytes, count, result.error)) {
        result.status = FileReadStatus::Failed;
        result.bytes.clear();
        return result;
    }
    result.status = FileReadStatus::Done;
    return result;
}

RegularFileReader::RegularFileReader(const std::string& path, std::uint64_t limit)
{
    fd = openRegular(path, opened);
    if (fd < 0)
        return;
    if (opened.size > limit) {
        close(fd);
        fd = -1;
        opened.status = FileReadStatus::TooLarge;
        return;
    }
    opened.status = FileReadStatus::Done;
}

RegularFileReader::~RegularFileReader()
{
    if (fd >= 0)
        close(fd);
}

std::int64_t RegularFileReader::readAt(std::uint64_t offset, void* into, std::size_t count) const
{
    if (fd < 0)
        return -1;
    if (offset >= opened.size)
        return 0;
    count = std::size_t(std::min<std::uint64_t>(count, opened.size - offset));
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = pread(fd, static_cast<char*>(into) + done, count - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return std::int64_t(done);
}

} // namespace kuvix
