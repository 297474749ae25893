/*
 * Runs copyFile and writeWholeFile on real files and checks the outcome through stat, folder
 * listings and readFile. Both functions answer 0 or an errno value, so the tests expect exact
 * codes. The destination must end up either completely replaced or exactly as it was, with no
 * extra name left beside it.
 */
#include "temp_folder.h"

#include "platform/win/copy_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace kuvix::win::testing {
namespace {

namespace fs = std::filesystem;

struct stat statusOf(const std::string& path)
{
    // EXPECT_EQ does not end the helper, so after a failed stat the caller gets the zeroed struct.
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives no particular order; sorting makes the result comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CopyFile, copiesTheBytesWithTheSourcesModeAndModificationTime)
{
    TempFolder folder("copy");
    // The literal is split because \x7f would otherwise take the E as another hex digit. The
    // length 7 keeps the bytes after the embedded zero, where a plain C string would end.
    const std::string source = folder.write("disk/kuvplay", std::string("\x7f" "ELF\0\r\n", 7) + std::string(100000, 'x'));
    fs::permissions(source, fs::perms(0750));
    // Index 0 is the access time, index 1 the modification time. The fraction of a second catches
    // a copy that keeps whole seconds alone.
    const struct timespec times[2] = {{1'000'000'000, 0}, {855'000'000, 123'000'000}}; // 1997
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
    const std::string destination = folder.write("installed/kuvplay", "an older release");

    EXPECT_EQ(copyFile(source, destination), 0);
    EXPECT_EQ(readFile(destination), readFile(source));
    const struct stat copied = statusOf(destination);
    EXPECT_EQ(copied.st_mode & 07777, 0750u);
    EXPECT_EQ(copied.st_mtim.tv_sec, 855'000'000);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 123'000'000);
    EXPECT_EQ(namesIn(folder.path() / "installed"), std::vector<std::string>{"kuvplay"}) << "no temporary file is left";

    EXPECT_EQ(copyFile(source, folder / "installed/new-file"), 0);
    EXPECT_EQ(readFile(folder / "installed/new-file"), readFile(source));
}

// Setup run from the install folder copies each file onto itself: nothing is done, so the
// file stays the same file (a link to it stays a link) and its content stays.
TEST(CopyFile, aFileCopiedOntoItselfStaysAsItIs)
{
    TempFolder folder("copy");
    const std::string file = folder.write("3d_2.0/README.TXT", "read me\r\n");
    // The second name raises the link count to 2. Replacing the file by a new one would change the
    // inode and drop the count to 1.
    fs::create_hard_link(file, folder / "link.txt");
    const ino_t inode = statusOf(file).st_ino;
    // The last two sources differ from the destination as strings, so comparing paths is not
    // enough to recognise the same file.
    for (const std::string& source : {file, folder / "3d_2.0/./README.TXT", folder / "link.txt"}) {
        EXPECT_EQ(copyFile(source, file), 0) << source;
        EXPECT_EQ(statusOf(file).st_ino, inode) << source;
        EXPECT_EQ(statusOf(file).st_nlink, 2u) << source;
    }
    EXPECT_EQ(readFile(file), "read me\r\n");
}

TEST(CopyFile, aFailedCopyKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    TempFolder folder("copy");
    const std::string source = folder.write("disk/Kuvix!20.exe", std::string(64 * 1024, 'n'));
    const std::string destination = folder.write("installed/Kuvix!20.exe", "the old release");
    {
        // Both 64 KiB and 8192 bytes exceed 4096, so each write fails after the destination
        // already exists. The block ends the limit before the later cases.
        FileSizeLimit limit(4096);
        EXPECT_EQ(copyFile(source, destination), EFBIG);
        EXPECT_EQ(writeWholeFile(destination, std::string(8192, 't')), EFBIG);
    }
    EXPECT_EQ(readFile(destination), "the old release");
    EXPECT_EQ(namesIn(folder.path() / "installed"), std::vector<std::string>{"Kuvix!20.exe"});

    EXPECT_EQ(copyFile(folder / "disk/missing", destination), ENOENT);
    folder.write("installed/not-a-folder", "");
    EXPECT_EQ(copyFile(source, folder / "installed/not-a-folder/x"), ENOTDIR);
    EXPECT_EQ(copyFile(source, folder / "no/such/folder/x"), ENOENT);
    fs::create_directories(folder.path() / "installed/a-folder");
    EXPECT_EQ(copyFile(source, folder / "installed/a-folder"), EISDIR);
    EXPECT_EQ(readFile(destination), "the old release");
}

TEST(WriteWholeFile, replacesTheContentAndKeepsTheMode)
{
    TempFolder folder("copy");
    const std::string file = folder.write("Kuvix!20.inf", "/old/place/\r\n");
    fs::permissions(file, fs::perms(0640));
    EXPECT_EQ(writeWholeFile(file, "/home/user/3d_2.0/\r\n"), 0);
    EXPECT_EQ(readFile(file), "/home/user/3d_2.0/\r\n");
    EXPECT_EQ(statusOf(file).st_mode & 07777, 0640u);
    EXPECT_EQ(writeWholeFile(folder / "new.txt", ""), 0);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "new.txt"));
}

} // namespace
} // namespace kuvix::win::testing
