/*
 * Checks writeFileAtomically on real files in a scratch folder that the fixture creates before
 * each test and deletes after it. The function's result is an optional error text: std::nullopt
 * means the write went through, and a value says why it didn't. Besides the result, the tests read
 * the disk afterwards, because a failed write must also leave the old file as it was.
 */
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kuvix {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("kuvix-atomic-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // Deleting entries needs write permission on the folder, which a test may have taken away.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
    static std::string contents(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Counts direct entries only; the empty braces stand for the end iterator.
    std::size_t entries() const { return std::size_t(std::distance(fs::directory_iterator(folder), {})); }

    fs::path folder;
};

TEST_F(AtomicFileTest, WritesThePiecesInOrderAndReplacesTheOldFile)
{
    const fs::path target = folder / "a.3dl";
    { std::ofstream(target) << "old text that is longer"; }
    // The empty piece must add nothing and must not end the writing early.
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
    // Renaming a new file onto the link's own path would turn the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndSaysWhy)
{
    const fs::path target = folder / "a.3dl";
    { std::ofstream(target) << "old"; }
    // Root ignores permission bits, so for root the write would succeed.
    if (geteuid() != 0) {
        // A folder without write permission: no temporary file can be made there.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const auto error = writeFileAtomically(target.string(), "new");
        // Restored before the ASSERT, which leaves the test at once when it fails.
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

} // namespace
} // namespace kuvix
