#include "platform/file/atomic_file.h"
#include "tests/file/scratch_folder.h"
#include "tests/support/write_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/time.h>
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

TEST_F(AtomicFileTest, RemovesTheStaleTemporariesOfAKilledWriteOnly)
{
    const fs::path target = folder / "demo.3dl";
    auto leave = [&](const std::string& name, bool old) {
        { std::ofstream(folder / name) << "half"; }
        if (old) {
            const timeval past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
            utimes((folder / name).c_str(), past);
        }
    };
    leave(".demo.3dl.aB3xZ9", true);    // a killed write an hour ago: removed
    leave(".demo.3dl.Q1w2E3", false);   // a write running now: kept
    leave(".demo.3dl.short", true);     // not the pattern: kept
    leave(".other.3dl.aB3xZ9", true);   // another file's: kept
    leave(".demo.3dl.aB3xZ9.bak", true); // not the pattern: kept
    ASSERT_EQ(writeFileAtomically(target.string(), "new"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / ".demo.3dl.aB3xZ9"));
    for (const char* kept : {".demo.3dl.Q1w2E3", ".demo.3dl.short", ".other.3dl.aB3xZ9", ".demo.3dl.aB3xZ9.bak"})
        EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    EXPECT_EQ(contents(target), "new");
}

} // namespace
} // namespace kuvix
