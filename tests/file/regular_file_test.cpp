#include "platform/file/regular_file.h"
#include "tests/file/scratch_folder.h"

#include <gtest/gtest.h>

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
    const FileBytes whole = readRegularFile(path.string(), text.size());
    ASSERT_TRUE(whole.done());
    EXPECT_EQ(whole.bytes, text);
    EXPECT_EQ(whole.size, text.size());

    const FileBytes over = readRegularFile(path.string(), text.size() - 1);
    EXPECT_EQ(over.status, FileReadStatus::TooLarge);
    EXPECT_EQ(over.size, text.size());
    EXPECT_TRUE(over.bytes.empty());

    const FileBytes start = readFileStart(path.string(), 5);
    ASSERT_TRUE(start.done());
    EXPECT_EQ(start.bytes, "BEGIN");
    EXPECT_EQ(readFileStart(write("short", "ab").string(), 100).bytes, "ab");
    EXPECT_TRUE(readRegularFile(write("empty", "").string(), 0).done());
}

// Names that lead to what is no file must end at once, never wait or fill the memory.
TEST_F(RegularFileTest, RefusesEverythingButARegularFileWithoutWaiting)
{
    const fs::path fifo = folder / "pipe.3dl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileReadStatus status;
        std::string reason;
    };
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
        EXPECT_EQ(readFileStart(c.path, 100).status, c.status) << c.path;
    }
}

} // namespace
} // namespace kuvix
