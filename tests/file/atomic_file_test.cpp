#include "platform/file/atomic_file.h"
#include "tests/file/scratch_folder.h"
#include "tests/support/write_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kuvix {
namespace {

namespace fs = std::filesystem;

using AtomicFileTest = testing::ScratchFolderTest;

TEST_F(AtomicFileTest, WritesThePiecesInOrderAndReplacesTheOldFile)
{
    const fs::path target = folder / "a.3dl";
    { std::ofstream(target) << "old text that is longer"; }
    const std::string_view pieces[] = {"BEGIN\r\n", "", "END"};
    EXPECT_EQ(writeFileAtomically(target.string(), pieces), std::nullopt);
    EXPECT_EQ(contents(target), "BEGIN\r\nEND");
    EXPECT_EQ(entries(), 1u) << "no temporary file is left behind";
}

TEST_F(AtomicFileTest, KeepsPermissionsAndLinks)
{
    const fs::path real = folder / "real.dat";
    const fs::path link = folder / "link.dat";
    { std::ofstream(real) << "x"; }
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    EXPECT_EQ(writeFileAtomically(link.string(), "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A relative link to a file not made yet, through a second link: the file is made where
    // the chain ends, both links stay. A chain that ends nowhere is refused.
    fs::create_directories(folder / "sub");
    fs::create_symlink("sub/later.dat", folder / "first.dat");
    fs::create_symlink("../first.dat", folder / "sub" / "second.dat");
    EXPECT_EQ(writeFileAtomically((folder / "sub" / "second.dat").string(), "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "first.dat"));
    EXPECT_TRUE(fs::is_symlink(folder / "sub" / "second.dat"));
    EXPECT_EQ(contents(folder / "sub" / "later.dat"), "made");
    fs::create_symlink("loop.dat", folder / "loop.dat");
    EXPECT_EQ(writeFileAtomically((folder / "loop.dat").string(), "x"), "Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(folder / "loop.dat"));
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndSaysWhy)
{
    const fs::path target = folder / "a.3dl";
    { std::ofstream(target) << "old"; }
    if (geteuid() != 0) {
        // A folder without write permission: no temporary file can be made there.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const auto error = writeFileAtomically(target.string(), "new");
        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->empty());
        EXPECT_EQ(contents(target), "old");
    }
    // A target that is a folder, and a folder that does not exist, fail for root as well.
    fs::create_directories(folder / "sub");
    const auto intoFolder = writeFileAtomically((folder / "sub").string(), "new");
    ASSERT_TRUE(intoFolder.has_value());
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
    const auto nowhere = writeFileAtomically((folder / "missing" / "a.3dl").string(), "new");
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_EQ(*nowhere, "No such file or directory");
    EXPECT_EQ(contents(target), "old");
}

TEST_F(AtomicFileTest, AWriteThatFailsHalfWayKeepsTheOldFileWhole)
{
    const fs::path target = folder / "picture.bmp";
    const std::string old(3000, 'o');
    { std::ofstream(target, std::ios::binary) << old; }
    std::optional<std::string> error;
    {
        // The disk takes 1000 bytes of the 5000: what a full disk does half-way.
        const WriteLimit full(1000);
        error = writeFileAtomically(target.string(), std::string(5000, 'n'));
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "File too large");
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(entries(), 1u) << "the temporary file is removed";
}

TEST_F(AtomicFileTest, AWriteProtectedOrSpecialTargetIsRefusedAndKept)
{
    // Also for the superuser: a file without any write bit is marked read only.
    const fs::path target = folder / "a.3dl";
    { std::ofstream(target) << "old"; }
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto error = writeFileAtomically(target.string(), "new");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Permission denied");
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(entries(), 1u);

    // A FIFO or a device under the name is never replaced by a plain file.
    const fs::path fifo = folder / "pipe.3dl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeFileAtomically(fifo.string(), "new"), "not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
    fs::remove(fifo);

    // The same file named through a link is refused the same way, the link kept.
    const fs::path link = folder / "link.3dl";
    fs::create_symlink(target, link);
    EXPECT_TRUE(writeFileAtomically(link.string(), "new").has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "old");
}

TEST_F(AtomicFileTest, RemovesOnlyTheStaleTemporariesOfAKilledWrite)
{
    const fs::path target = folder / "demo.3dl";
    auto leave = [&](const std::string& name, bool old) {
        { std::ofstream(folder / name) << "half"; }
        if (old) {
            const timeval past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
            utimes((folder / name).c_str(), past);
        }
    };
    leave(".demo.3dl.kuvix-aB3xZ9.tmp", true);  // a killed write an hour ago: removed
    // Everything else is kept: a write running now, the user's own hidden files beside the
    // target (also those that look like mkstemp's names), another file's temporary.
    const char* kept[] = {".demo.3dl.kuvix-Q1w2E3.tmp", ".demo.3dl.backup", ".demo.3dl.notes1",
                          ".demo.3dl.aB3xZ9", ".other.3dl.kuvix-aB3xZ9.tmp", ".demo.3dl.kuvix-aB3xZ9.tmp.bak",
                          ".demo.3dl.kuvix-aB3.tmp"};
    for (const char* name : kept)
        leave(name, std::string_view(name) != ".demo.3dl.kuvix-Q1w2E3.tmp");
    ASSERT_EQ(writeFileAtomically(target.string(), "new"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / ".demo.3dl.kuvix-aB3xZ9.tmp"));
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_EQ(contents(target), "new");
}

// True when the folder's file system makes unnamed files, which a killed write cannot leave.
bool hasUnnamedFiles(const fs::path& folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

TEST_F(AtomicFileTest, AWriteKilledHalfWayLeavesNothingBehind)
{
    if (!hasUnnamedFiles(folder))
        GTEST_SKIP() << "the file system of " << folder << " makes no unnamed files";
    const fs::path target = folder / "big.3dl";
    const std::string old(3000, 'o');
    { std::ofstream(target, std::ios::binary) << old; }
    // A file-size limit with its signal at the default action kills the writer in the middle
    // of the write, as kill -9 would: no handler, no clean-up runs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &limit);
        (void)writeFileAtomically(target.string(), std::string(5000, 'n'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_EQ(contents(target), old);
    EXPECT_EQ(entries(), 1u) << "the killed write left a file";
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsOwnerAndHardLinksKeepTheOldText)
{
    const fs::path target = folder / "shared.3dl";
    const fs::path other = folder / "other-name.3dl";
    { std::ofstream(target) << "old"; }
    fs::create_hard_link(target, other);
    // Another user's file, as the superuser meets it; an ordinary user can only test that
    // the file stays the writer's.
    const bool root = geteuid() == 0;
    const uid_t owner = root ? 4321 : geteuid();
    const gid_t group = root ? 8765 : getegid();
    ASSERT_EQ(chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(stat(target.c_str(), &before), 0);

    ASSERT_EQ(writeFileAtomically(target.string(), "new"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(target), "new");
    // The save makes a new file: the other name keeps the old one.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(contents(other), "old");
}

} // namespace
} // namespace kuvix
