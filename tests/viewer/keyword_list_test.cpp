/*
 * Checks which names keywordList offers for a scene, in what order, and where it stops. sceneWith
 * builds a scene from plain label and preset strings, the table of cases states the expected list
 * for each rule, and two single tests cover the count of lines in use and the length limit.
 */
#include "viewer/keyword_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kuvix::Scene;
using kuvix::viewer::keywordList;

namespace {

// Lines are numbered from 1, so both arrays get one entry more than there are labels and entry 0
// stays unused: two labels fill entries 1 and 2 of three.
Scene sceneWith(const std::vector<std::string>& labels, const std::vector<std::string>& presets = {})
{
    Scene scene;
    scene.lines.resize(labels.size() + 1);
    scene.lineLabels.reset(labels.size() + 1);
    for (std::size_t k = 0; k < labels.size(); ++k)
        scene.lineLabels.set(k + 1, labels[k]);
    // The count is kept apart from the array sizes, which lets a test lower it while the labels
    // stay in place.
    scene.lineCount = std::int32_t(labels.size());
    scene.presets = presets;
    return scene;
}

struct Case {
    const char* what;
    std::vector<std::string> labels;
    std::vector<std::string> presets;
    // The whole list is compared, so order and repeats count as well. The cases with "bein" show
    // that order of entry matters: it is dropped after "Tischbein", whose tail it is, but kept
    // when it comes first.
    std::vector<std::string> expected;
};

class KeywordListCase : public testing::TestWithParam<Case> {};

TEST_P(KeywordListCase, offersEachNameOnceSorted)
{
    const Case& c = GetParam();
    EXPECT_EQ(keywordList(sceneWith(c.labels, c.presets)), c.expected) << c.what;
}

// Labels are "object/label"; a saved view's keyword is the text before its first comma.
INSTANTIATE_TEST_SUITE_P(
    Rules, KeywordListCase,
    testing::Values(
        Case{"a prefix of a later label is listed", {"STANDARD/Tisch", "STANDARD/Tischbein"}, {},
             {"STANDARD/Tisch", "STANDARD/Tischbein"}},
        Case{"a tail of an earlier label is not", {"Tischbein", "bein"}, {}, {"Tischbein"}},
        Case{"the same tail first is listed both times round", {"bein", "Tischbein"}, {}, {"bein", "Tischbein"}},
        Case{"repeated labels once", {"A/x", "A/x", "A/x"}, {}, {"A/x"}},
        Case{"saved view keyword equal to a label once", {"Haus"}, {"Haus,0,350,-1,0,0,0,10,0,100,500,500"},
             {"Haus"}},
        Case{"saved views after the labels, then sorted", {"zebra"},
             {"Dach,1,2,3", "apfel,1", "Dach,4,5"}, {"apfel", "Dach", "zebra"}},
        Case{"sorted without regard to case", {"b", "C", "a"}, {}, {"a", "b", "C"}}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(KeywordList, onlyTheLinesInUseCount)
{
    Scene scene = sceneWith({"used", "stale"});
    // The label "stale" stays stored in entry 2, beyond the count, and must not be offered.
    scene.lineCount = 1;
    EXPECT_EQ(keywordList(scene), std::vector<std::string>{"used"});
}

TEST(KeywordList, stopsOnceTheNamesFillThirtyThousandCharacters)
{
    // 300 distinct names of 100 characters: each takes 101 with its "@", so after 298 names
    // (30098 characters) nothing more is taken; the saved view's keyword is never reached.
    std::vector<std::string> labels;
    // The numbers 1000 to 1299 make the names distinct in their first four characters, and the
    // equal length keeps any name from being the tail of another. They are created in sorted
    // order, so the sorted result keeps the order of labels.
    for (int i = 0; i < 300; ++i) {
        std::string name = std::to_string(1000 + i);
        labels.push_back(name + std::string(100 - name.size(), 'x'));
    }
    const auto list = keywordList(sceneWith(labels, {"late,1,2"}));
    // After 297 names the length is 297 * 101 = 29997, still under 30000, so one more is taken.
    // That brings it to 30098 and ends the list at index 297.
    EXPECT_EQ(list.size(), 298u);
    EXPECT_EQ(list.back(), labels[297]);
}

} // namespace
