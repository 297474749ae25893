/*
 * Checks the text of the framed selection's pop-up and the way an answer becomes an operation. The
 * text is split at its bars, and an item's place in it, counted from 0, is the number the menu
 * answers with. German and English must therefore agree in count and order, even where one has a
 * heading and the other a separator.
 */
#include "editor/windowless/framed_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuvix::editor {
namespace {

// Splits at each bar, and the piece behind the last bar is added after the loop. Thus n bars give
// n + 1 items: "a|b" gives two, and a text without a bar gives one.
std::vector<std::string> itemsOf(std::string_view popup)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t bar = popup.find('|'); bar != std::string_view::npos; bar = popup.find('|', start)) {
        items.emplace_back(popup.substr(start, bar - start));
        start = bar + 1;
    }
    items.emplace_back(popup.substr(start));
    return items;
}

TEST(FramedMenu, BothLanguagesOfferTheSameItemsAtTheSamePlaces)
{
    const std::vector<std::string> german = itemsOf(framedSelectionPopup(Language::German));
    const std::vector<std::string> english = itemsOf(framedSelectionPopup(Language::English));
    ASSERT_EQ(german.size(), 18u);
    ASSERT_EQ(english.size(), 18u);
    EXPECT_EQ(german[0], "- ALLE UMSCHLOSSENEN...-");
    EXPECT_EQ(english[0], "- ALL FRAMED LINES...-");
    EXPECT_EQ(german[10], "-") << "a separator";
    EXPECT_EQ(english[10], "- ALL FRAMED POINTS...-") << "a heading";
    EXPECT_EQ(german[15], "-");
    EXPECT_EQ(english[15], "-");
    EXPECT_EQ(german[5], "...Linien rotieren (ROTATE)");
    EXPECT_EQ(english[9], "..scale/size");
    EXPECT_EQ(german[17], "...Textmarkierungen editieren");
    EXPECT_EQ(english[16], "...colors of involved lines/planes on/off");
}

TEST(FramedMenu, OnlyOperationsAreChosenAndEachDescribesItself)
{
    // No answer, the heading at 0, the rows at 10 and 15 and the place behind the last item, 18,
    // all choose nothing.
    for (const std::optional<int> answer : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{10},
                                            std::optional<int>{15}, std::optional<int>{18}})
        EXPECT_EQ(chosenItem(answer), std::nullopt);
    for (int position = 1; position <= 17; ++position) {
        const std::optional<FramedItem> item = chosenItem(position);
        if (position == 10 || position == 15)
            continue;
        ASSERT_TRUE(item) << position;
        // The enumerator's value is the place in the menu, so moving an item in the text means
        // renumbering it too.
        EXPECT_EQ(int(*item), position);
        EXPECT_FALSE(actionDescription(*item).german.empty()) << position;
        EXPECT_FALSE(actionDescription(*item).english.empty()) << position;
    }
    EXPECT_EQ(actionDescription(FramedItem::MoveLines).english, "Move lines");
    EXPECT_EQ(actionDescription(FramedItem::MoveLines).german, "Linien verschieben");
    EXPECT_EQ(actionDescription(FramedItem::ScaleLines).english, "SCALE");
    EXPECT_EQ(actionDescription(FramedItem::ScaleLines).german, "Skalieren");
    EXPECT_EQ(actionDescription(FramedItem::RotateLines).english, "ROTATE lines");
    EXPECT_EQ(actionDescription(FramedItem::RotateLines).german, "Linien rotieren");
}

} // namespace
} // namespace kuvix::editor
