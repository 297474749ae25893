#include "editor/windowless/editor_writer.h"

#include "core/model/scene.h"
#include "tests/core/read_3dl_fixture.h"

#include "tests/editor/scene_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kuvix::editor {
namespace {

using namespace kuvix::editor::testing;

using kuvix::testing::TempFolder;

std::string joined(const FileText& text)
{
    std::string all;
    for (const std::string& chunk : text.chunks)
        all += chunk;
    return all;
}

void addLine(Scene& scene, std::string_view label, bool plane, std::initializer_list<std::int32_t> points)
{
    const std::int32_t k = ++scene.lineCount;
    LineEntry& entry = scene.lines[std::size_t(k)];
    scene.lineLabels.set(std::size_t(k), label);
    entry.isPlane = plane;
    entry.red = 10;
    entry.green = 20;
    entry.blue = 30;
    entry.count = std::int32_t(points.size());
    std::int32_t j = 0;
    for (std::int32_t p : points)
        scene.pointOf(k, ++j) = p;
}

// Every rule of the text in one small scene: labels as stored or numbered, entry labels cut
// at "/", short ones numbered, commas as ";", a 2-point plane among the polylines, a
// 1-point polyline left out, numbers below 1 written as 1, no line end at the end.
Scene fixture()
{
    Scene scene;
    scene.pointReserve = 10;
    scene.lineReserve = 10;
    allocate(scene);
    scene.pointCount = 4;
    scene.points[1] = pointAt(0, 0, 0);
    scene.points[2] = pointAt(1.5, -2, 1e20);
    scene.points[3] = pointAt(0.000001, 100, 3);
    scene.points[4] = pointAt(4, 4, 4);
    scene.pointLabels.set(1, "[TEXT/Tür, vorn]");
    scene.pointLabels.set(3, ".b");
    scene.pointLabels.set(4, "Haus/d");
    addLine(scene, "Haus/Dach", false, {1, 2, 3});
    addLine(scene, "X", true, {2, 3});
    addLine(scene, "Haus/Solo", false, {4});
    addLine(scene, "Wand,Ost", true, {1, 2, 0, 1});
    addLine(scene, "", true, {4});
    return scene;
}

TEST(EditorWriter, WritesTheEditorsTextOfAScene)
{
    Scene scene = fixture();
    const FileText text = editorText(scene);
    EXPECT_EQ(joined(text), "BEGINOBJECT,Noname\r\n"
                            "BEGINPLOT\r\n"
                            "[TEXT/Tür; vorn],0,0,0\r\n"
                            "2,1.5,-2,1.0E+020\r\n"
                            ".b,0.000001,100,3\r\n"
                            "Haus/d,4,4,4\r\n"
                            "ENDPLOT\r\n"
                            "BEGINLINE\r\n"
                            "Dach,3,1,2,3\r\n"
                            "2,2,2,3\r\n"
                            "ENDLINE\r\n"
                            "BEGINPLANE\r\n"
                            "Wand;Ost,10,20,30,4,1,2,1,1\r\n"
                            "ENDPLANE\r\n"
                            "ENDOBJECT");
    EXPECT_EQ(scene.lineLabel(1), "Dach") << "the entry label is cut in the scene";
    EXPECT_EQ(scene.pointLabel(1), "[TEXT/Tür, vorn]") << "a point label is never changed";
    EXPECT_EQ(scene.pointLabel(2), "");
    EXPECT_EQ(scene.pointLabel(4), "Haus/d");
}

TEST(EditorWriter, LeavesOutEmptyBlocksAndSplitsLargeTextsIntoWholeLines)
{
    Scene empty;
    allocate(empty);
    EXPECT_EQ(joined(editorText(empty)), "BEGINOBJECT,Noname\r\nBEGINPLOT\r\nENDPLOT\r\nENDOBJECT");

    Scene large;
    large.pointReserve = 3000;
    allocate(large);
    large.pointCount = 3000;
    for (std::int32_t i = 1; i <= 3000; ++i)
        large.points[std::size_t(i)].x = 1234.5678 * i;
    const FileText text = editorText(large);
    ASSERT_GT(text.chunkCount(), 1);
    for (std::size_t c = 0; c + 1 < text.chunks.size(); ++c) {
        EXPECT_TRUE(text.chunks[c].ends_with("\r\n"));
        EXPECT_GT(text.chunks[c].size(), FileText::chunkSize);
    }
}

TEST(EditorWriter, WritesAllOrNothing)
{
    TempFolder folder;
    Scene scene = fixture();
    const std::string target = (folder.path() / "noname.txt").string();
    ASSERT_EQ(writeEditorFile(target, scene), std::nullopt);
    std::ifstream in(target, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), joined(editorText(scene)));

    // A target that cannot be replaced (a folder holding a file) keeps what it holds, and
    // the reason comes back.
    std::filesystem::create_directories(folder.path() / "taken");
    folder.write("taken/inside.txt", "old");
    const std::optional<WriteFailure> failure = writeEditorFile((folder.path() / "taken").string(), scene);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->english, "Is a directory");
    std::ifstream kept(folder.path() / "taken" / "inside.txt", std::ios::binary);
    std::stringstream old;
    old << kept.rdbuf();
    EXPECT_EQ(old.str(), "old");
}

// A scene whose text the 3DL reader would refuse is not saved: the viewer could open neither
// the saved file nor the transfer file. The old file stays, and the reason names the size.
// The writer refuses, before it writes, a scene whose text the reader would refuse, and
// names the limit passed; a scene at the limits is written. Only what is written counts: a
// one-point entry is left out, a plane keeps room for its closing point.
TEST(EditorWriter, RefusesATextTheReaderCouldNotOpen)
{
    TempFolder folder;
    Scene large;
    large.pointReserve = 200000;
    large.lineReserve = 3;
    allocate(large);
    large.pointCount = 200000;
    for (std::int32_t i = 1; i <= large.pointCount; ++i) {
        large.points[std::size_t(i)] = pointAt(i, 0, 0);
        large.pointLabels.set(std::size_t(i), "a point with a long label that takes up room in the file, as copies do");
    }
    addLine(large, "line", false, {1, 2});
    addLine(large, "lone", false, {3});
    addLine(large, "roof", true, {1, 2, 3, 1});
    const ReadLimits reader;
    Scene copy = large;
    const std::int64_t textBytes = std::int64_t(joined(editorText(copy)).size());
    struct Case {
        const char* what;
        ReadLimits limits;
        std::string english; // empty: written
        std::string german;
    };
    const Case cases[] = {
        {"a short file", {reader.points, reader.lines, reader.pointNumbers, 1'000'000},
         "the scene needs 16.5 MB, more than a 3DL file may hold (1 MB)",
         "die Szene braucht 16,5 MB, mehr als eine 3DL-Datei fassen kann (1 MB)"},
        {"fewer points", {199999, reader.lines, reader.pointNumbers, reader.fileBytes},
         "the scene has 200000 points, more than a 3DL file may hold (199999)",
         "die Szene hat 200000 Punkte, mehr als eine 3DL-Datei fassen kann (199999)"},
        {"fewer lines", {reader.points, 1, reader.pointNumbers, reader.fileBytes},
         "the scene has 2 lines, more than a 3DL file may hold (1)",
         "die Szene hat 2 Linien, mehr als eine 3DL-Datei fassen kann (1)"},
        {"fewer point numbers", {reader.points, reader.lines, 6, reader.fileBytes},
         "the scene has 7 point numbers in its lines, more than a 3DL file may hold (6)",
         "die Szene hat 7 Punktnummern in ihren Linien, mehr als eine 3DL-Datei fassen kann (6)"},
        {"all at their limits", {200000, 2, 7, textBytes}, "", ""},
    };
    for (const Case& c : cases) {
        const std::string target = folder.write("big.3DL", "old");
        const std::optional<WriteFailure> failure = writeEditorFile(target, large, c.limits);
        std::ifstream kept(target, std::ios::binary);
        std::stringstream written;
        written << kept.rdbuf();
        if (c.english.empty()) {
            EXPECT_EQ(failure, std::nullopt) << c.what << ": " << failure->english;
            EXPECT_EQ(std::int64_t(written.str().size()), textBytes) << c.what;
            continue;
        }
        ASSERT_TRUE(failure.has_value()) << c.what;
        EXPECT_EQ(failure->english, c.english) << c.what;
        EXPECT_EQ(failure->german, c.german) << c.what;
        EXPECT_EQ(written.str(), "old") << c.what;
    }
}

} // namespace
} // namespace kuvix::editor
