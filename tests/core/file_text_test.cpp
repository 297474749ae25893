/*
 * Checks that FileText splits collected text into chunks at line ends, and that writeFileText puts
 * those chunks on disk unchanged or returns a message naming the file it could not create.
 */
#include "core/text/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace kuvix {
namespace {

std::string readBack(const std::filesystem::path& path)
{
    // Binary mode keeps "\r\n" as two bytes on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("file_text_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are reused, so a run that ended before TearDown may have left this folder
        // behind.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(FileTextTest, ChunksEndAtLineEndsOnceTheyAreFull)
{
    FileText text;
    const std::string line(7000, 'x');
    // Four lines make 28008 characters, still under the limit, so a fifth joins them; ten lines
    // fill exactly two chunks.
    for (int i = 0; i < 10; ++i)
        text.appendLine(line);
    text.appendText("ENDOBJECT");
    // 7002 characters a line: a chunk is closed after its fifth line (35010 > 30000).
    ASSERT_EQ(text.chunkCount(), 3);
    EXPECT_EQ(text.chunks[0].size(), 5u * 7002);
    EXPECT_EQ(text.chunks[1].size(), 5u * 7002);
    EXPECT_EQ(text.chunks[2], "ENDOBJECT");
    for (const std::string& chunk : {text.chunks[0], text.chunks[1]})
        EXPECT_EQ(chunk.substr(chunk.size() - 2), "\r\n");
}

TEST_F(FileTextTest, WritesChunksByteForByteUpToTheFirstEmptyOne)
{
    FileText text;
    // The lone byte \xe4 is not valid UTF-8, so any re-encoding would show up in the comparison.
    text.chunks = {"A,1\r\nB\xe4\r\n", "\r\nEND", "", "never"};
    const std::filesystem::path path = folder / "out.3dl";
    {
        std::ofstream old(path, std::ios::binary);
        old << std::string(100, 'o'); // an older, longer file is replaced entirely
    }
    EXPECT_EQ(writeFileText(text, path), std::nullopt);
    EXPECT_EQ(readBack(path), "A,1\r\nB\xe4\r\n\r\nEND");
}

TEST_F(FileTextTest, ReportsAFileThatCannotBeCreated)
{
    FileText text;
    text.appendLine("x");
    const std::optional<std::string> failure = writeFileText(text, folder / "missing" / "out.3dl");
    // Stops here on an empty optional, which the next line would otherwise dereference.
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("out.3dl"), std::string::npos) << *failure;
}

} // namespace
} // namespace kuvix
