#include "core/model/line_store.h"
#include "core/model/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kuvix {
namespace {

using Numbers = std::vector<std::int32_t>;

// A scene of four entries, filled as a reader fills them: each row exactly as long as
// its list, in entry order, so that only the last row lies at the end of the store.
Scene fourEntries()
{
    Scene scene;
    scene.pointCount = 20;
    scene.lineCount = 4;
    allocate(scene);
    const Numbers lists[] = {{1, 2, 3}, {4, 5, 6, 7}, {8, 9}, {10, 11, 12}};
    for (std::int32_t k = 1; k <= 4; ++k) {
        setLinePoints(scene, k, lists[k - 1]);
        scene.lineLabels.set(std::size_t(k), "L" + std::to_string(k));
    }
    return scene;
}

Numbers pointsOf(const Scene& scene, std::int32_t line)
{
    Numbers numbers;
    for (std::int32_t j = 1; j <= scene.lines[std::size_t(line)].count; ++j)
        numbers.push_back(scene.pointOf(line, j));
    return numbers;
}

// The entries other than `changed` still hold what fourEntries gave them.
void expectOthersUnchanged(const Scene& scene, std::int32_t changed)
{
    const Numbers lists[] = {{1, 2, 3}, {4, 5, 6, 7}, {8, 9}, {10, 11, 12}};
    for (std::int32_t k = 1; k <= 4; ++k)
        if (k != changed) {
            EXPECT_EQ(pointsOf(scene, k), lists[k - 1]) << "entry " << k;
            EXPECT_EQ(scene.lineLabel(k), "L" + std::to_string(k)) << "entry " << k;
        }
}

TEST(LineStore, ReaderRowsAreAsLongAsTheirLists)
{
    const Scene scene = fourEntries();
    EXPECT_EQ(storedPointNumbers(scene), 12u);
    EXPECT_EQ(scene.lineHoles, 0u);
    EXPECT_EQ(scene.lineRoom(3), 2);
    // Beyond its room an entry reads 0, as the positions beyond a count always did.
    EXPECT_EQ(scene.pointOf(3, 3), 0);
    EXPECT_EQ(scene.pointOf(3, 0), 0);
}

struct EditCase {
    const char* what;
    std::int32_t line, position;
    Numbers expected;
};

class InsertPoint : public ::testing::TestWithParam<EditCase> {};

TEST_P(InsertPoint, ShiftsTheRestUpAndKeepsTheOtherEntries)
{
    const EditCase& c = GetParam();
    Scene scene = fourEntries();
    insertPoint(scene, c.line, c.position, 99);
    EXPECT_EQ(pointsOf(scene, c.line), c.expected);
    expectOthersUnchanged(scene, c.line);
    EXPECT_EQ(scene.lineLabel(c.line), "L" + std::to_string(c.line));
}

INSTANTIATE_TEST_SUITE_P(Cases, InsertPoint,
                         ::testing::Values(EditCase{"first", 2, 1, {99, 4, 5, 6, 7}},
                                           EditCase{"middle", 2, 3, {4, 5, 99, 6, 7}},
                                           EditCase{"after the last", 2, 5, {4, 5, 6, 7, 99}},
                                           EditCase{"into the last row of the store", 4, 2, {10, 99, 11, 12}},
                                           EditCase{"into an empty entry", 1, 1, {99, 1, 2, 3}}));

class RemovePoint : public ::testing::TestWithParam<EditCase> {};

TEST_P(RemovePoint, ShiftsTheRestDownAndClearsTheFreedPosition)
{
    const EditCase& c = GetParam();
    Scene scene = fourEntries();
    const std::int32_t count = scene.lines[std::size_t(c.line)].count;
    removePoint(scene, c.line, c.position);
    EXPECT_EQ(pointsOf(scene, c.line), c.expected);
    EXPECT_EQ(scene.pointOf(c.line, count), 0);
    EXPECT_EQ(scene.lineHoles, 0u) << "a shorter list keeps its row";
    expectOthersUnchanged(scene, c.line);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovePoint,
                         ::testing::Values(EditCase{"first", 2, 1, {5, 6, 7}}, EditCase{"middle", 2, 3, {4, 5, 7}},
                                           EditCase{"last", 2, 4, {4, 5, 6}}, EditCase{"the only two", 3, 2, {8}}));

TEST(LineStore, AnEntryThatOutgrowsItsRowMovesToTheEndAndLeavesAHole)
{
    Scene scene = fourEntries();
    appendPoint(scene, 2, 13);
    EXPECT_EQ(pointsOf(scene, 2), (Numbers{4, 5, 6, 7, 13}));
    EXPECT_EQ(scene.lineHoles, 4u);
    EXPECT_GE(scene.lineRoom(2), 5);
    expectOthersUnchanged(scene, 2);

    // Now the last row: further appends grow it where it is, without new holes.
    for (std::int32_t number = 14; number <= 40; ++number)
        appendPoint(scene, 2, number);
    EXPECT_EQ(scene.lines[2].count, 32);
    EXPECT_EQ(scene.pointOf(2, 32), 40);
    EXPECT_EQ(scene.lineHoles, 4u);
    expectOthersUnchanged(scene, 2);
}

TEST(LineStore, WritingBeyondTheRoomGrowsTheRow)
{
    Scene scene = fourEntries();
    scene.pointOf(3, 3) = 20; // as a reader closes a plane in place
    scene.lines[3].count = 3;
    EXPECT_EQ(pointsOf(scene, 3), (Numbers{8, 9, 20}));
    expectOthersUnchanged(scene, 3);
}

TEST(LineStore, CompactsItselfOnceHolesAreMoreThanHalfOfIt)
{
    // Many entries that grow in turn, one position at a time: every growth moves a row to
    // the end of the store.
    Scene scene;
    scene.pointCount = 10;
    scene.lineCount = 3000;
    allocate(scene);
    for (std::int32_t k = 1; k <= 3000; ++k)
        setLinePoints(scene, k, Numbers{k, k + 1});
    std::size_t largestHoles = 0;
    bool compacted = false;
    for (int round = 0; round < 6; ++round)
        for (std::int32_t k = 1; k <= 3000; ++k) {
            const std::size_t before = scene.lineHoles;
            reserveLine(scene, k, scene.lines[std::size_t(k)].count + 1);
            appendPoint(scene, k, k + 2 + round);
            compacted = compacted || scene.lineHoles < before;
            largestHoles = std::max(largestHoles, scene.lineHoles);
            ASSERT_LE(scene.lineHoles, std::max<std::size_t>(4097, scene.linePoints.size() / 2 + 1));
        }
    EXPECT_GT(largestHoles, 4096u) << "the store never came near compaction";
    EXPECT_TRUE(compacted);
    for (std::int32_t k = 1; k <= 3000; ++k) {
        ASSERT_EQ(scene.lines[std::size_t(k)].count, 8) << k;
        EXPECT_EQ(scene.pointOf(k, 1), k);
        EXPECT_EQ(scene.pointOf(k, 8), k + 7);
    }

    compactLineStore(scene);
    EXPECT_EQ(scene.lineHoles, 0u);
    EXPECT_EQ(scene.linePoints.size(), storedPointNumbers(scene) + 1);
    for (std::int32_t k = 1; k <= 3000; ++k)
        ASSERT_EQ(pointsOf(scene, k), (Numbers{k, k + 1, k + 2, k + 3, k + 4, k + 5, k + 6, k + 7})) << k;
}

TEST(LineStore, EntriesMoveSwapAndClearWithTheirListsAndLabels)
{
    Scene scene = fourEntries();
    scene.lines[2].isPlane = true;
    swapEntries(scene, 1, 2);
    EXPECT_EQ(pointsOf(scene, 1), (Numbers{4, 5, 6, 7}));
    EXPECT_TRUE(scene.lines[1].isPlane);
    EXPECT_EQ(scene.lineLabel(1), "L2");
    EXPECT_EQ(pointsOf(scene, 2), (Numbers{1, 2, 3}));

    // A moved entry keeps only its count: a number left beyond it does not travel.
    removePoint(scene, 4, 3);
    scene.pointOf(4, 3) = 77;
    moveEntry(scene, 4, 3);
    EXPECT_EQ(pointsOf(scene, 3), (Numbers{10, 11}));
    EXPECT_EQ(scene.pointOf(3, 3), 0);
    EXPECT_EQ(scene.lineLabel(3), "L4");
    EXPECT_EQ(scene.lines[4].count, 0);
    EXPECT_EQ(scene.lineLabel(4), "");
    EXPECT_EQ(scene.lineRoom(4), 0);
    EXPECT_EQ(scene.lineHoles, 2u) << "entry 3's old row";

    clearEntry(scene, 1);
    EXPECT_EQ(scene.lines[1].count, 0);
    EXPECT_FALSE(scene.lines[1].isPlane);
    EXPECT_EQ(scene.lineLabel(1), "");
    EXPECT_EQ(scene.lineHoles, 6u);
}

TEST(LabelTable, KeepsEachTextWhileOthersChangeAndCompacts)
{
    LabelTable labels;
    labels.reset(4);
    labels.set(1, "Haus/Wand");
    labels.set(2, "B");
    // A part may be a view of the table itself, which the store moves.
    labels.setJoined(3, ".", labels[1], {});
    EXPECT_EQ(labels[3], ".Haus/Wand");
    labels.setJoined(1, ".", labels[1], "!");
    EXPECT_EQ(labels[1], ".Haus/Wand!");
    EXPECT_EQ(labels[2], "B");
    EXPECT_EQ(labels[0], "");

    for (int round = 0; round < 2000; ++round)
        labels.set(2, std::string(40, char('a' + round % 26)));
    // 80 000 bytes were stored; the buffer holds little more than the live texts.
    EXPECT_LT(labels.bufferBytes(), 10000u);
    EXPECT_LE(labels.garbageBytes(), std::max<std::size_t>(4096, labels.bufferBytes() / 2) + 40);
    EXPECT_EQ(labels[1], ".Haus/Wand!");
    EXPECT_EQ(labels[3], ".Haus/Wand");
    EXPECT_EQ(labels[2], std::string(40, char('a' + 1999 % 26)));

    labels.move(3, 0);
    EXPECT_EQ(labels[0], ".Haus/Wand");
    EXPECT_EQ(labels[3], "");
    labels.compact();
    EXPECT_EQ(labels.garbageBytes(), 0u);
    EXPECT_EQ(labels.bufferBytes(), labels[0].size() + labels[1].size() + labels[2].size());
}

// Parts of every length a label's bytes are moved by, with and without room for more, joined
// as plain concatenation joins them; a copied table holds the same texts and stays its own.
TEST(LabelTable, JoinsPartsOfEveryLengthAsConcatenationDoes)
{
    const std::size_t lengths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 64, 300};
    for (const bool reserved : {false, true}) {
        LabelTable labels;
        labels.reset(std::size(lengths) * std::size(lengths) + 1);
        if (reserved)
            labels.reserveText(100000);
        std::vector<std::string> expected(1);
        std::size_t slot = 1;
        for (std::size_t first : lengths) {
            for (std::size_t second : lengths) {
                const std::string a(first, char('a' + slot % 26)), b(second, char('A' + slot % 26));
                // Each part read from text that goes on, so that nothing past a part may be taken.
                const std::string around = a + "#" + b + "#";
                labels.setJoined(slot, std::string_view(around).substr(0, first), "/",
                                 std::string_view(around).substr(first + 1, second));
                expected.push_back(a + "/" + b);
                ++slot;
            }
        }
        const LabelTable copy = labels;
        labels.set(1, "changed");
        for (std::size_t i = 1; i < expected.size(); ++i) {
            ASSERT_EQ(copy[i], expected[i]) << "slot " << i << (reserved ? " with room" : " without room");
            ASSERT_EQ(labels[i], i == 1 ? "changed" : expected[i]) << "slot " << i;
        }
    }
}

} // namespace
} // namespace kuvix
