/*
 * Checks reading files under a size limit, into a string or into page-backed memory, and refusing
 * names that lead to something other than a regular file. Results carry a status beside the bytes,
 * so a test checks the status first and the content after it. The page memory is also tested
 * alone, for giving back parts of a text and for growing.
 */
#include "platform/file/regular_file.h"
#include "tests/file/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kuvix {
namespace {

namespace fs = std::filesystem;

using RegularFileTest = testing::ScratchFolderTest;

TEST_F(RegularFileTest, ReadsAWholeFileUpToItsLimit)
{
    const std::string text = "BEGINOBJECT\r\n" + std::string(70000, 'x');
    const fs::path path = write("big.3dl", text);
    // The limit is inclusive: a file of exactly that size is read.
    const FileBytes whole = readRegularFile(path.string(), text.size());
    ASSERT_TRUE(whole.done());
    EXPECT_EQ(whole.bytes, text);
    EXPECT_EQ(whole.size, text.size());

    // One byte over the limit gives no bytes at all, but the true size is still reported.
    const FileBytes over = readRegularFile(path.string(), text.size() - 1);
    EXPECT_EQ(over.status, FileReadStatus::TooLarge);
    EXPECT_EQ(over.size, text.size());
    EXPECT_TRUE(over.bytes.empty());

    // Here the number is a cut and not a limit: a longer file is no error, and a shorter one gives
    // what it has.
    const FileBytes start = readFileStart(path.string(), 5);
    ASSERT_TRUE(start.done());
    EXPECT_EQ(start.bytes, "BEGIN");
    EXPECT_EQ(readFileStart(write("short", "ab").string(), 100).bytes, "ab");
    EXPECT_TRUE(readRegularFile(write("empty", "").string(), 0).done());

    // Into pages: the same bytes and the same refusal, with the room asked for behind them.
    const FilePages pages = readRegularFilePages(path.string(), text.size(), 1);
    ASSERT_TRUE(pages.outcome.done());
    EXPECT_EQ(std::string_view(pages.pages.data(), pages.pages.size()), text);
    // The third argument asks for one byte of room beyond the text, so a caller can append one
    // without moving the bytes.
    EXPECT_GE(pages.pages.capacity(), text.size() + 1);
    const FilePages overPages = readRegularFilePages(path.string(), text.size() - 1, 1);
    EXPECT_EQ(overPages.outcome.status, FileReadStatus::TooLarge);
    EXPECT_EQ(overPages.pages.size(), 0u);
    EXPECT_TRUE(readRegularFilePages(write("empty", "").string(), 0, 1).outcome.done());
}

// Giving pages back clears whole pages inside the range and nothing else; a short text
// lives on the heap and is kept whole.
TEST(PageBytes, GivesBackOnlyTheWholePagesInsideTheRange)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // 2 MiB rounded down to whole pages, so that the end of the text is also the end of a page.
    const std::size_t large = (std::size_t(2) << 20) / page * page;
    struct Case {
        std::size_t size;
        std::size_t from, to;
        // Equal values mean that nothing is cleared.
        std::size_t clearedFrom, clearedTo; // the bytes that read 0 afterwards
    };
    // The start is rounded up to a page and the end down. With pages of 4096 bytes, 1..12287
    // becomes 4096..8192, so one page is cleared, while 2048..6144 becomes 4096..4096 and clears
    // none. An end beyond the text is held at its size. Four pages count as short and stay
    // untouched.
    const Case cases[] = {
        {large, 0, 3 * page, 0, 3 * page},
        {large, 1, 3 * page - 1, page, 2 * page},
        {large, page / 2, page + page / 2, 0, 0},
        {large, large - 2 * page, large + 10 * page, large - 2 * page, large},
        {4 * page, 0, 4 * page, 0, 0},
    };
    for (const Case& c : cases) {
        PageBytes bytes(c.size);
        bytes.resize(c.size);
        std::memset(bytes.data(), 'x', bytes.size());
        bytes.giveBack(c.from, c.to);
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            const bool cleared = at >= c.clearedFrom && at < c.clearedTo;
            // Every byte is checked, and the assertion stops at the first wrong one, which avoids
            // up to two million messages.
            ASSERT_EQ(bytes.data()[at], cleared ? 0 : 'x')
                << c.size << " bytes, giving back " << c.from << ".." << c.to << ", byte " << at;
        }
    }
    // Growing from the heap into a mapping keeps the bytes.
    PageBytes grown(10);
    grown.resize(10);
    std::memcpy(grown.data(), "0123456789", 10);
    grown.reserve(large);
    EXPECT_EQ(std::string_view(grown.data(), grown.size()), "0123456789");
}

// Names that lead to what is no file must end at once, never wait or fill the memory.
TEST_F(RegularFileTest, RefusesEverythingButARegularFileWithoutWaiting)
{
    // Nobody writes to this pipe, so opening it in the usual blocking way would hang the test.
    const fs::path fifo = folder / "pipe.3dl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileReadStatus status;
        std::string reason;
    };
    // /dev/zero never comes to an end, so it must be refused by its kind and not by its size. A
    // missing folder on the way is reported like a missing file.
    const Case cases[] = {
        {fifo.string(), FileReadStatus::NotRegular, "not a regular file"},
        {"/dev/zero", FileReadStatus::NotRegular, "not a regular file"},
        {folder.string(), FileReadStatus::NotRegular, "not a regular file"},
        {(folder / "missing.3dl").string(), FileReadStatus::Missing, "No such file or directory"},
        {(folder / "missing" / "x.3dl").string(), FileReadStatus::Missing, "No such file or directory"},
    };
    for (const Case& c : cases) {
        const FileBytes whole = readRegularFile(c.path, 1 << 20);
        EXPECT_EQ(whole.status, c.status) << c.path;
        EXPECT_EQ(whole.reason(), c.reason) << c.path;
        EXPECT_TRUE(whole.bytes.empty()) << c.path;
        // Reading only the start must refuse the same names, although /dev/zero could easily
        // supply 100 bytes.
        EXPECT_EQ(readFileStart(c.path, 100).status, c.status) << c.path;
    }
}

} // namespace
} // namespace kuvix
