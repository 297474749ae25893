/*
 * Checks the list of recently used files: its order and length, its text for the menu, and its
 * form on disk. rememberFile edits the list in memory, recentMenuItems turns it into menu text,
 * and the file functions write and read one path per line.
 */
#include "viewer/recent_files.h"
#include "viewer/recent_files_file.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

namespace kuvix::viewer {
namespace {

// After eleven files the list holds 11 down to 3. Number 5 then moves to the front without a
// second entry, so nothing else drops out. The name with a line break is refused, as it could not
// be kept in a file of one path per line.
TEST(RecentFiles, newestFirstEachOnceAtMostNine)
{
    RecentFiles recent;
    for (int i = 1; i <= 11; ++i)
        rememberFile(recent, "/objekte/" + std::to_string(i) + ".3DL");
    rememberFile(recent, "/objekte/5.3DL");
    rememberFile(recent, "/objekte/mit\nzeilenumbruch.3DL");
    const std::vector<std::string> expected{"/objekte/5.3DL", "/objekte/11.3DL", "/objekte/10.3DL",
                                            "/objekte/9.3DL", "/objekte/8.3DL",  "/objekte/7.3DL",
                                            "/objekte/6.3DL", "/objekte/4.3DL",  "/objekte/3.3DL"};
    EXPECT_EQ(recent.paths, expected);
}

TEST(RecentFiles, theMenuNumbersTheFilesAndKeepsAPipeFromSplittingAnItem)
{
    // The pipe separates menu items, so one inside a path is shown as a broken bar.
    EXPECT_EQ(recentMenuItems(RecentFiles{{"/a/x.3DL", "/b|c/y.3DL"}}, false), "&1 /a/x.3DL|&2 /b\u00a6c/y.3DL");
    EXPECT_EQ(recentMenuItems(RecentFiles{}, true), "-Noch keine Datei geladen");
}

TEST(RecentFiles, theFileKeepsTheListAndSkipsDamage)
{
    testing::ProgramFolder scratch("recent-files");
    const std::string path = (scratch.path() / recentFilesName).string();
    EXPECT_TRUE(readRecentFiles(path).paths.empty()) << "no file yet";
    // The result converts to false when the write succeeded, hence ASSERT_FALSE.
    ASSERT_FALSE(writeRecentFiles(path, RecentFiles{{"/a/x.3DL", "/b/y.PLG"}}));
    EXPECT_EQ(testing::readFile(path), "/a/x.3DL\n/b/y.PLG\n");
    EXPECT_EQ(readRecentFiles(path).paths, (std::vector<std::string>{"/a/x.3DL", "/b/y.PLG"}));
    // Mixes a CR before the line feed, an empty line, a relative path and a repeated one. The two
    // absolute paths are kept, once each and in their order.
    testing::writeFile(path, "/a/x.3DL\r\n\nrelative.3DL\n/b/y.PLG\n/a/x.3DL\n");
    EXPECT_EQ(readRecentFiles(path).paths, (std::vector<std::string>{"/a/x.3DL", "/b/y.PLG"}));
}

} // namespace
} // namespace kuvix::viewer
