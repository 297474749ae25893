#pragma once
// The one rule by which the suite reads a file it is given by name (scenes, imports, the
// settings, bitmaps, the first-line probe of the load command): a name can lead to anything
// the system holds, so a FIFO must not hold the program forever and a device must not fill
// its memory. The file is opened without blocking, must be a regular file, has its length
// taken before anything is read, and no more than the caller's limit is ever read.
#include "platform/file/file_error.h"
#include "platform/file/page_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kuvix {

enum class FileReadStatus {
    Done,       // bytes hold the file (or its start, for readFileStart)
    Missing,    // no such file
    NotRegular, // a folder, FIFO, device or socket: never read
    TooLarge,   // longer than the limit: nothing was read, size holds the length
    Failed,     // it could not be opened or read (error holds the system's code)
};

struct FileBytes {
    FileReadStatus status = FileReadStatus::Failed;
    std::string bytes;
    std::uint64_t size = 0; // the length the system gave when the file was opened
    int error = 0;          // the system's error code for Missing and Failed

    bool done() const { return status == FileReadStatus::Done; }
    // A short English description of why the file was not read ("No such file or
    // directory", "not a regular file", "Permission denied", ...).
    std::string reason() const;
    // The same with a number for every status but Done: the system's code, EINVAL for
    // NotRegular and EFBIG for TooLarge.
    FileError failure() const;
};

// The whole file at path, when it is a regular file of at most limit bytes. A file that
// grows while it is read still gives at most limit bytes: it is then TooLarge.
FileBytes readRegularFile(const std::string& path, std::uint64_t limit);

// The same read into pages of their own (see PageBytes), with room for `room` bytes more
// behind the file, for a reader that gives the file back as it goes: status, size and
// error as in FileBytes; `bytes` is left empty.
struct FilePages {
    FileBytes outcome;
    PageBytes pages;
};
FilePages readRegularFilePages(const std::string& path, std::uint64_t limit, std::size_t room);

// The first at most count bytes of the regular file at path (fewer when it is shorter); a
// longer file is not refused. For looking at the first line of a file before choosing its
// reader.
FileBytes readFileStart(const std::string& path, std::size_t count);

// A regular file held open by the same rule, for a reader that takes it in pieces where it
// wants them (the model library, which looks at the start of a file with each of its
// readers before one of them reads it): opened without blocking, refused unless regular and
// at most limit bytes long, and never read beyond the length it had when it was opened.
class RegularFileReader {
public:
    RegularFileReader(const std::string& path, std::uint64_t limit);
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;
    ~RegularFileReader();

    // Done when the file is open; otherwise why not (reason() as FileBytes words it).
    FileReadStatus status() const { return opened.status; }
    std::string reason() const { return opened.reason(); }
    std::uint64_t size() const { return opened.size; }
    // Up to count bytes from offset on (fewer at the end); -1 when the system fails.
    std::int64_t readAt(std::uint64_t offset, void* into, std::size_t count) const;

private:
    int fd = -1;
    FileBytes opened;
};

} // namespace kuvix
