/*
 * Runs analyseLines and optimiseLines over small hand-made scenes and compares the repaired table,
 * the returned number of cases and the messages shown with the expected ones. sceneWith turns a
 * list of entries into a scene, the repair changes that scene in place, and entriesOf reads it
 * back as a list that can be compared. A RecordingHost keeps what was shown. Since entriesOf stops
 * at the stored counts, expectClearedBeyondCounts looks separately at the slots behind them.
 */
#include "core/model/scene.h"
#include "core/model/syntax_analysis.h"
#include "tests/support/recording_host.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kuvix {
namespace {

using testing::RecordingHost;
using testing::ShownMessage;

// An entry as the tests write it: 'L' polyline or 'P' plane, and its point numbers.
struct Entry {
    char kind;
    std::vector<std::int32_t> points;
    // Compares the kind and the point numbers in order, which lets gtest compare whole vectors of
    // entries.
    bool operator==(const Entry&) const = default;
};

// gtest picks this up to print a failing entry, for example as "P 1 2 3 1".
std::ostream& operator<<(std::ostream& out, const Entry& entry)
{
    out << entry.kind;
    for (std::int32_t p : entry.points)
        out << ' ' << p;
    return out;
}

// Entry numbers and positions start at 1 in the scene but at 0 in the vectors, hence the + 1 on
// both. The entries are labelled e1, e2 and so on, so a label that fails to move with its entry
// can be noticed.
Scene sceneWith(const std::vector<Entry>& entries)
{
    Scene scene;
    // The sizes have to be set before allocate, which gets nothing but the scene to take them
    // from. No entry in these tests has more than 4 points, so 38 per entry is ample.
    scene.pointCount = 10;
    scene.lineCount = std::int32_t(entries.size());
    scene.maxLinePoints = 38;
    allocate(scene);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::int32_t k = std::int32_t(i) + 1;
        LineEntry& line = scene.lines[i + 1];
        line.isPlane = entries[i].kind == 'P';
        line.count = std::int32_t(entries[i].points.size());
        scene.lineLabels.set(i + 1, "e" + std::to_string(k));
        for (std::size_t j = 0; j < entries[i].points.size(); ++j)
            scene.pointOf(k, std::int32_t(j) + 1) = entries[i].points[j];
        if (line.isPlane)
            ++scene.planeCount;
    }
    return scene;
}

// Reads no further than lineCount and each entry's count, so leftovers behind them do not show in
// the result.
std::vector<Entry> entriesOf(const Scene& scene)
{
    std::vector<Entry> entries;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& line = scene.lines[std::size_t(k)];
        Entry entry{line.isPlane ? 'P' : 'L', {}};
        for (std::int32_t j = 1; j <= line.count; ++j)
            entry.points.push_back(scene.pointOf(k, j));
        entries.push_back(entry);
    }
    return entries;
}

// Freed slots are cleared, as the renderer relies on rows beyond count being 0.
void expectClearedBeyondCounts(const Scene& scene)
{
    // Runs to the end of the allocated table rather than to lineCount, so that entries freed by a
    // deletion are looked at too.
    for (std::int32_t k = 1; k < std::int32_t(scene.lines.size()); ++k) {
        // An entry past lineCount is taken as empty, so its row must be 0 from position 1 on. For
        // a live entry of 2 points the check starts at position 3.
        const std::int32_t count = k <= scene.lineCount ? scene.lines[std::size_t(k)].count : 0;
        for (std::int32_t j = std::max(count + 1, 1); j < std::int32_t(scene.pointSlots()); ++j)
            ASSERT_EQ(scene.pointOf(k, j), 0) << "entry " << k << " position " << j;
        if (k > scene.lineCount) {
            EXPECT_EQ(scene.lineLabel(std::size_t(k)), "") << "entry " << k;
            EXPECT_FALSE(scene.lines[std::size_t(k)].isPlane) << "entry " << k;
        }
    }
}

// The number in cases is what analyseLines must return. It counts every repair, while a pass shows
// one message at most, so it can exceed the number of messages: two empty polylines give 2 cases
// but one message.
struct AnalysisCase {
    const char* what;
    std::vector<Entry> before;
    std::vector<Entry> after;
    std::vector<ShownMessage> messages;
    int cases;
};

class AnalyseLinesTest : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalyseLinesTest, RepairsAndReportsTheFirstCaseOfEachPass)
{
    const AnalysisCase& c = GetParam();
    Scene scene = sceneWith(c.before);
    RecordingHost host;
    EXPECT_EQ(analyseLines(scene, host, Language::English), c.cases);
    EXPECT_EQ(entriesOf(scene), c.after);
    EXPECT_EQ(host.messages(), c.messages);
    expectClearedBeyondCounts(scene);
}

const ShownMessage repeated{"Optimizing lines: Autocorrection", "Point 3 to point 3 in line no.1 is senseless."};

// In the run of three, {1, 1, 1, 2} loses position 2 and the scan continues with the pair 1, 2, so
// one repeat stays. In the deletion case entries 5 and 6 both go and {2, 3} moves up to number 5.
// In the last case the bad points number 2 + 1 + 0 + 1 = 4, and {0, 2, -4} ends as {1, 2, 1}: the
// replacement comes after the search for there-and-back points, which therefore does not shorten
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyseLinesTest,
    ::testing::Values(
        AnalysisCase{"nothing to repair", {{'L', {1, 2, 3}}, {'P', {1, 2, 3, 1}}}, {{'L', {1, 2, 3}}, {'P', {1, 2, 3, 1}}}, {}, 0},
        AnalysisCase{"a repeated point", {{'L', {3, 3, 5}}}, {{'L', {3, 5}}}, {repeated}, 1},
        AnalysisCase{"a run of three keeps two: the scan goes on behind the removed position",
                     {{'L', {1, 1, 1, 2}}}, {{'L', {1, 1, 2}}},
                     {{"Optimizing lines: Autocorrection", "Point 1 to point 1 in line no.1 is senseless."}}, 1},
        AnalysisCase{"there and back loses the first position",
                     {{'L', {1, 2, 1}}}, {{'L', {2, 1}}},
                     {{"Optimizing lines: Autokorrektur", "Point 2 to point 1 in line no.1 and back is senseless."}}, 1},
        AnalysisCase{"only the first case of a pass is reported, every case is repaired",
                     {{'L', {4, 5}}, {'L', {3, 3, 4}}, {'L', {6, 6, 7}}}, {{'L', {4, 5}}, {'L', {3, 4}}, {'L', {6, 7}}},
                     {{"Optimizing lines: Autocorrection", "Point 3 to point 3 in line no.2 is senseless."}}, 2},
        AnalysisCase{"after a deletion the next entry is examined under the same number",
                     {{'L', {1, 2}}, {'L', {1, 2}}, {'L', {1, 2}}, {'L', {1, 2}}, {'L', {7}}, {'L', {8}}, {'L', {2, 3}}},
                     {{'L', {1, 2}}, {'L', {1, 2}}, {'L', {1, 2}}, {'L', {1, 2}}, {'L', {2, 3}}},
                     {{"Optimizing lines: Autocorrection", "Line no.5 consists of only 1 point."}}, 2},
        AnalysisCase{"empty polylines are short; k counts the polylines examined",
                     {{'P', {1, 2, 3, 1}}, {'L', {1, 2}}, {'L', {}}, {'L', {}}},
                     {{'P', {1, 2, 3, 1}}, {'L', {1, 2}}},
                     {{"Syntax Error", "Line in line 2 below BEGINLINE has less than 2 points."}}, 2},
        AnalysisCase{"an unclosed three-point plane has too few lines",
                     {{'P', {1, 2, 3}}}, {},
                     {{"Syntax Error", "Plane in line 1 below BEGINPLANE has less than 3 lines."}}, 1},
        AnalysisCase{"an open plane becomes a polyline; k counts planes",
                     {{'P', {1, 2, 3, 1}}, {'L', {5, 6}}, {'P', {1, 2, 3, 4}}},
                     {{'P', {1, 2, 3, 1}}, {'L', {5, 6}}, {'L', {1, 2, 3, 4}}},
                     {{"Syntax Error", "Plane in line 2 below BEGINPLANE is not closed."}}, 1},
        AnalysisCase{"two bad points of one polyline are listed twice, planes counted apart",
                     {{'L', {0, 2, -4}}, {'P', {1, 0, 3, 1}}, {'L', {2, 3}}, {'L', {0, 5}}},
                     {{'L', {1, 2, 1}}, {'P', {1, 1, 3, 1}}, {'L', {2, 3}}, {'L', {1, 5}}},
                     {{"Syntax Error", "LINE 1,LINE 1,PLANE 1,LINE 3 contained non-existing point no. 0 or below. Replaced by 1."}},
                     4}));

TEST(AnalyseLines, CutsALongListOfBadPointsToOneHundredCharacters)
{
    std::vector<Entry> entries(20, Entry{'L', {0, 2}});
    Scene scene = sceneWith(entries);
    RecordingHost host;
    EXPECT_EQ(analyseLines(scene, host, Language::English), 20);
    // Stops the test here if nothing was shown, as the text is read from element 0 below.
    ASSERT_EQ(host.messages().size(), 1u);
    // ",LINE 1" .. ",LINE 9" are 7 characters each, ",LINE 10" on are 8: 63 + 37 = 100.
    std::string expected = "LINE 1";
    for (int k = 2; k <= 9; ++k)
        expected += ",LINE " + std::to_string(k);
    // The expected list is 6 + 8 * 7 + 4 * 8 + 5 = 99 characters long, since its first item has no
    // comma in front.
    expected += ",LINE 10,LINE 11,LINE 12,LINE 13,LINE"; // the cut falls inside ",LINE 14" and is trimmed
    EXPECT_EQ(host.messages()[0].text, expected + " contained non-existing point no. 0 or below. Replaced by 1.");
}

TEST(AnalyseLines, ShowsTheGermanTextsInGermanMode)
{
    // One scene with a single fault for each of the seven passes, so the messages also fix the
    // order in which the passes run.
    Scene scene = sceneWith({{'L', {3, 3, 5}}, {'L', {1, 2, 1}}, {'L', {4}}, {'L', {}}, {'P', {1, 2, 3}}, {'P', {1, 2, 3, 4}},
                             {'L', {0, 1}}});
    RecordingHost host;
    EXPECT_EQ(analyseLines(scene, host, Language::German), 7);
    const std::vector<ShownMessage> expected{
        {"Linienoptimierung: AUtokorrektur", "Punkt 3 zu Punkt 3 in Linie 1 ist redundant."},
        {"Linienoptimierung: Autokorrektur", "Punkt 2 zu Punkt 1 und zurück in Linie 2 ist redundant."},
        {"Linienoptimierung: Autokorrektur", "Linie 3 besteht nur aus einem Punkt."},
        {"Strukturfehler", "Linie in Zeile 3 nach BEGINLINE enthält weniger als 2 Punkte."},
        {"Strukturfehler", "Fläche in Zeile 1 nach BEGINPLANE enthält weniger als 3 Linien."},
        {"Strukturfehler", "Fläche in Zeile 1 nach BEGINPLANE ist nicht geschlossen."},
        {"Syntaxfehler", "LINE 4 enthielt(en) nicht-existenten Punkt Nr. 0 oder darunter. Ersetzt durch 1."},
    };
    EXPECT_EQ(host.messages(), expected);
    // {1, 1} stays although it repeats a point: the 0 is replaced after the pass for repeated
    // points has run.
    EXPECT_EQ(entriesOf(scene), (std::vector<Entry>{{'L', {3, 5}}, {'L', {2, 1}}, {'L', {1, 2, 3, 4}}, {'L', {1, 1}}}));
}

TEST(AnalyseLines, ASecondRunFindsWhatTheScanOrderLeft)
{
    // The list goes from {1, 1, 1, 2} to {1, 1, 2} in the first run and to {1, 2} in the second;
    // the third run finds nothing. A single run is thus not enough to reach a stable table.
    Scene scene = sceneWith({{'L', {1, 1, 1, 2}}});
    RecordingHost host;
    EXPECT_EQ(analyseLines(scene, host, Language::English), 1);
    EXPECT_EQ(analyseLines(scene, host, Language::English), 1);
    EXPECT_EQ(entriesOf(scene), (std::vector<Entry>{{'L', {1, 2}}}));
    EXPECT_EQ(analyseLines(scene, host, Language::English), 0);
}

TEST(AnalyseLines, SilentReportingRepairsWithoutABox)
{
    Scene scene = sceneWith({{'L', {3, 3, 5}}, {'L', {0, 2}}});
    RecordingHost host;
    // Silent suppresses the box but neither the repair nor the count, which is 1 repeated point
    // and 1 bad point.
    EXPECT_EQ(analyseLines(scene, host, Language::English, Reporting::Silent), 2);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(entriesOf(scene), (std::vector<Entry>{{'L', {3, 5}}, {'L', {1, 2}}}));
}

TEST(OptimiseLines, KeepsAnOpenThreePointPlaneAsAPolylineAndSaysSoOnce)
{
    Scene scene = sceneWith({{'P', {1, 2, 3}}, {'P', {1, 2, 3, 1}}, {'L', {5}}, {'P', {4, 5}}, {'L', {3, 3, 0}}});
    RecordingHost host;
    // The 5 cases are the open plane, the single point, the two-point plane, and the repeated 3
    // and the 0 in the last entry. Unlike analyseLines, which deletes {1, 2, 3} as a plane with
    // too few lines, this call keeps it as a polyline.
    EXPECT_EQ(optimiseLines(scene, host, Language::English), 5);
    EXPECT_EQ(entriesOf(scene), (std::vector<Entry>{{'L', {1, 2, 3}}, {'P', {1, 2, 3, 1}}, {'L', {3, 1}}}));
    EXPECT_EQ(host.messages(), (std::vector<ShownMessage>{{"Logical graphics analyser", "Syntax optimized."}}));
    expectClearedBeyondCounts(scene);

    RecordingHost german;
    Scene broken = sceneWith({{'L', {2, 2, 3}}});
    optimiseLines(broken, german, Language::German);
    EXPECT_EQ(german.messages(), (std::vector<ShownMessage>{{"Logische Grafikanalyse", "Syntax optimiert."}}));
}

TEST(OptimiseLines, SaysNothingWhenNothingChanged)
{
    Scene scene = sceneWith({{'L', {1, 2}}, {'P', {1, 2, 3, 1}}});
    RecordingHost host;
    EXPECT_EQ(optimiseLines(scene, host, Language::English), 0);
    EXPECT_TRUE(host.events.empty());
}

// The sweep deletion must equal deleting one entry at a time with the scene's deleteLine.
TEST(AnalyseLines, DeletingInOneSweepEqualsDeletingOneByOne)
{
    std::vector<Entry> entries;
    // Every third entry has a single point and must go. The rest have four points, and the planes
    // from k = 10 and k = 20 end in 4 instead of 1, so they are open and become polylines.
    for (int k = 0; k < 40; ++k)
        entries.push_back(k % 3 == 0 ? Entry{'L', {k % 7 + 1}} : Entry{k % 2 ? 'L' : 'P', {1, 2, 3, k % 5 == 0 ? 4 : 1}});
    Scene swept = sceneWith(entries);
    Scene slow = sceneWith(entries);
    RecordingHost host;
    analyseLines(swept, host, Language::English);
    // After a deletion k stays put, because the next entry now has that number; stepping on would
    // skip it. The limit is read again each time round, as the table gets shorter.
    for (std::int32_t k = 1; k <= slow.lineCount;) {
        if (slow.lines[std::size_t(k)].count == 1)
            deleteLine(slow, k);
        else
            ++k;
    }
    RecordingHost other;
    // The slow scene still has its open planes, so it needs the analysis as well before the two
    // can be compared.
    analyseLines(slow, other, Language::English);
    EXPECT_EQ(entriesOf(swept), entriesOf(slow));
    // entriesOf leaves the labels out, so they are compared here to show that each one moved along
    // with its entry.
    for (std::int32_t k = 1; k <= swept.lineCount; ++k)
        EXPECT_EQ(swept.lineLabel(std::size_t(k)), slow.lineLabel(std::size_t(k))) << "entry " << k;
}

} // namespace
} // namespace kuvix
