/*
 * Checks copying a file onto another name so that the destination holds either the complete new
 * file or the untouched old one. Each test builds its own source and destination folders inside a
 * scratch folder, copies, and then looks at the content, mode, times, inode and the names left in
 * the folder. Failures are compared by system error number.
 */
#include "platform/file/atomic_file.h"
#include "tests/file/scratch_folder.h"
#include "tests/support/write_limit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <vector>

namespace kuvix {
namespace {

namespace fs = std::filesystem;

using CopyFileTest = testing::ScratchFolderTest;

// Follows links. If stat fails, the test is marked as failed but goes on with a zeroed status.
struct stat statusOf(const fs::path& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// Sorted because a directory is listed in no fixed order. Hidden names are listed as well, so a
// temporary file left behind would show.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An installed program must stay executable, and a second installation of the same
// release must find the dates equal.
TEST_F(CopyFileTest, CopiesTheBytesWithTheSourcesModeAndModificationTime)
{
    fs::create_directories(folder / "disk");
    fs::create_directories(folder / "installed");
    // The length 7 is given because the text holds a zero byte, where a plain C string would end.
    // The literal is split after \x7f because the E that follows would otherwise be read as
    // another hex digit.
    const fs::path source = write("disk/kuvplay", std::string("\x7f" "ELF\0\r\n", 7) + std::string(100000, 'x'));
    fs::permissions(source, fs::perms(0750));
    // The first time is that of access, the second that of modification. They differ so that a
    // mix-up shows, and the 123,000,000 nanoseconds reveal a copy that keeps whole seconds only.
    const struct timespec times[2] = {{1'000'000'000, 0}, {855'000'000, 123'000'000}}; // 1997
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
    const fs::path destination = write("installed/kuvplay", "an older release");
    // The old file gets another mode than the source, so the 0750 expected below can only come
    // from the source.
    fs::permissions(destination, fs::perms(0644));

    EXPECT_EQ(copyFileAtomically(source, destination), std::nullopt);
    EXPECT_EQ(contents(destination), contents(source));
    const struct stat copied = statusOf(destination);
    EXPECT_EQ(copied.st_mode & 07777, 0750u);
    EXPECT_EQ(copied.st_mtim.tv_sec, 855'000'000);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123'000'000);
    EXPECT_EQ(namesIn(folder / "installed"), std::vector<std::string>{"kuvplay"}) << "no temporary file is left";

    // The mode must also be right where there is no old file to replace.
    EXPECT_EQ(copyFileAtomically(source, folder / "installed/new-file"), std::nullopt);
    EXPECT_EQ(contents(folder / "installed/new-file"), contents(source));
    EXPECT_EQ(statusOf(folder / "installed/new-file").st_mode & 07777, 0750u);
}

// Setup run from the folder it installs to copies each file onto itself: nothing is done,
// so the file stays the same file (a link to it stays a link) and its content stays.
TEST_F(CopyFileTest, AFileCopiedOntoItselfStaysAsItIs)
{
    fs::create_directories(folder / "3d_2.0");
    const fs::path file = write("3d_2.0/README.TXT", "read me\r\n");
    fs::create_hard_link(file, folder / "link.txt");
    const ino_t inode = statusOf(file).st_ino;
    // The same file under three names: its own path, a path with "./" in it, and a hard link.
    // Comparing path texts would recognise only the first.
    for (const fs::path& source : {file, folder / "3d_2.0/./README.TXT", folder / "link.txt"}) {
        EXPECT_EQ(copyFileAtomically(source, file), std::nullopt) << source;
        // Replacing the file would give it a new inode and leave the hard link alone with the old
        // one, so the link count would fall from 2 to 1.
        EXPECT_EQ(statusOf(file).st_ino, inode) << source;
        EXPECT_EQ(statusOf(file).st_nlink, 2u) << source;
    }
    EXPECT_EQ(contents(file), "read me\r\n");
}

// Every failure gives the system's number and leaves the old release as it was.
TEST_F(CopyFileTest, AFailedCopyKeepsTheOldFileAndSaysWhyByNumber)
{
    fs::create_directories(folder / "disk");
    fs::create_directories(folder / "installed/a-folder");
    const fs::path source = write("disk/Kuvix!20.exe", std::string(64 * 1024, 'n'));
    const fs::path destination = write("installed/Kuvix!20.exe", "the old release");
    {
        // Both writes are larger than the 4096 bytes allowed (65536 and 8192), so they break off
        // after they have begun. The limit is confined to this block so that the later cases fail
        // for their own reasons.
        const WriteLimit full(4096);
        EXPECT_EQ(copyFileAtomically(source, destination), (FileError{EFBIG, "File too large"}));
        EXPECT_EQ(writeFileAtomicallyNumbered(destination, std::string(8192, 't')), (FileError{EFBIG, "File too large"}));
    }
    EXPECT_EQ(contents(destination), "the old release");
    // Capital K sorts before small a, as the names are compared byte by byte.
    EXPECT_EQ(namesIn(folder / "installed"), (std::vector<std::string>{"Kuvix!20.exe", "a-folder"}));

    // An ordinary file, used below as if it were a folder in the destination's path.
    write("installed/not-a-folder", "");
    const fs::path fifo = folder / "disk/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path source;
        fs::path destination;
        int number;
    };
    // The failures lie on both sides: a missing source, a destination whose folder is a file or
    // missing, a destination that is a folder, and a source that is a pipe. The pipe has no
    // writer, so a plain blocking open would wait for ever instead of giving EINVAL.
    for (const Case& sample : {Case{folder / "disk/missing", destination, ENOENT},
                               Case{source, folder / "installed/not-a-folder/x", ENOTDIR},
                               Case{source, folder / "no/such/folder/x", ENOENT},
                               Case{source, folder / "installed/a-folder", EISDIR},
                               Case{fifo, destination, EINVAL}}) {
        const std::optional<FileError> error = copyFileAtomically(sample.source, sample.destination);
        ASSERT_TRUE(error.has_value()) << sample.source << " " << sample.destination;
        EXPECT_EQ(error->number, sample.number) << sample.source << " " << sample.destination;
        EXPECT_FALSE(error->reason.empty());
    }
    EXPECT_EQ(contents(destination), "the old release");

    // A file without any write bit is read only, for the superuser too.
    fs::permissions(destination, fs::perms(0444));
    // Replacing a name needs write permission for the folder, not for the file, so the system
    // alone would allow this. The refusal has to come from looking at the file's mode.
    EXPECT_EQ(copyFileAtomically(source, destination), (FileError{EACCES, "Permission denied"}));
    EXPECT_EQ(contents(destination), "the old release");
}

} // namespace
} // namespace kuvix
