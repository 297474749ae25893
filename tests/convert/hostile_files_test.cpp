// Files chosen to hurt: what is no regular file, files far beyond what a reader takes, and
// numbers no view can hold. Each load ends at once, says why, and leaves a drawable scene.
#include "convert/gem_import.h"
#include "convert/load_rule.h"
#include "convert/load_scene_file.h"
#include "convert/plg_export.h"
#include "convert/plg_import.h"
#include "tests/convert/import_world.h"
#include "tests/support/deadline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace kuvix::testing {
namespace {

class HostileFiles : public ImportWorld {
protected:
    std::string fifo(const std::string& name)
    {
        const std::string path = (folder / name).string();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    // A sparse file: two gigabytes on paper, nothing on the disk.
    std::string huge(const std::string& name)
    {
        const std::string path = writeFile(name, "");
        std::filesystem::resize_file(path, std::uintmax_t(2) << 30);
        return path;
    }
};

TEST_F(HostileFiles, TheLoadCommandTurnsAwayWhatIsNoRegularFile)
{
    const Deadline deadline(30);
    struct Case {
        std::string path;
        SceneLoadResult result;
        std::vector<std::string> messages;
    };
    const std::string pipe3dl = fifo("pipe");
    const Case cases[] = {
        {fifo("pipe.PLG"), SceneLoadResult::Unreadable, {}},
        {fifo("pipe.GEM"), SceneLoadResult::Unreadable, {}},
        {fifo("pipe.dat"), SceneLoadResult::Unreadable, {}}, // by its first line, which cannot be read
        {pipe3dl, SceneLoadResult::Unreadable, {"Error while loading " + pipe3dl}},
        {"/dev/zero", SceneLoadResult::Unreadable, {"Error while loading /dev/zero"}},
    };
    for (const Case& c : cases) {
        host.events.clear();
        Scene loaded;
        EXPECT_EQ(loadSceneFile(c.path, loaded, view, settings, host), c.result) << c.path;
        EXPECT_EQ(messageTexts(), c.messages) << c.path;
        EXPECT_TRUE(loaded.pointCount == 0 || isStartObject(loaded)) << c.path;
    }
    EXPECT_EQ(firstLineOf(fifo("first.txt")), "");
}

// The importers check the length before they read: a 2 GB file is refused in a moment and
// without memory, and a FIFO or device is never read.
TEST_F(HostileFiles, TheImportersRefuseBeforeTheyRead)
{
    const Deadline deadline(30);
    struct Case {
        std::string path;
        bool gem;
        std::string message;
    };
    const std::string pipe = fifo("pipe.plg");
    const std::string bigGem = huge("big.gem");
    const Case cases[] = {
        {huge("big.plg"), false, "File too large (more than 15000000 bytes). PLG-File?"},
        {bigGem, true, "File too large (more than 15000000 bytes). GEM-Metafile?"},
        {pipe, false, "Cannot read " + pipe + " (not a regular file). PLG-File?"},
        {"/dev/zero", true, "Cannot read /dev/zero (not a regular file). GEM-Metafile?"},
    };
    for (const Case& c : cases) {
        host.events.clear();
        std::string path = c.path;
        const auto started = std::chrono::steady_clock::now();
        const ImportResult result = c.gem ? importGem(path, scene, view, settings, host, 640, 480)
                                          : importPlg(path, scene, view, settings, host, 640, 480);
        EXPECT_EQ(result, ImportResult::StartObject) << c.path;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.path << " was read";
        ASSERT_FALSE(host.messages().empty()) << c.path;
        EXPECT_EQ(host.messages().back().text, c.message);
        EXPECT_TRUE(isStartObject(scene)) << c.path;
    }
}

TEST_F(HostileFiles, AnInfiniteCoordinateEndsThePlgImport)
{
    std::string path = writeFile("far.plg", "far 3 1\r\n1e309 0 0\r\n0 1 0\r\n0 0 1\r\n0x1f 3 0 1 2\r\n");
    EXPECT_EQ(importPlg(path, scene, view, settings, host, 640, 480), ImportResult::StartObject);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Number out of range. PLG-File?"});
    EXPECT_TRUE(isStartObject(scene));
}

// What the export writes the import must take again: a larger text is not written.
TEST_F(HostileFiles, TheExportWritesNoFileTheImportWouldRefuse)
{
    scene.pointCount = 250000;
    scene.lineCount = 0;
    allocate(scene);
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        scene.points[std::size_t(i)].x = scene.points[std::size_t(i)].y = scene.points[std::size_t(i)].z =
            1.234567891234567e200;
    std::string path = writeFile("big.plg", "old");
    host.answers = {Answer::Yes};
    EXPECT_EQ(exportPlg(path, scene, settings, host), ExportResult::Failed);
    ASSERT_FALSE(host.messages().empty());
    EXPECT_THAT(host.messages().back().text,
                ::testing::MatchesRegex("Error while exporting PLG to " + path +
                                        ": the scene needs 1[0-9]\\.[0-9] MB, more than a PLG file may hold \\(15 MB\\)"));
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

} // namespace
} // namespace kuvix::testing
