// Every button and every pop-up item the editor shows starts an action of the table, and no
// id starts two.
#include "editor/editor_actions.h"
#include "editor/menu_table.h"
#include "editor/toolbar.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kuvix::editor {
namespace {

// Splits at each bar and keeps empty parts, so that an index in the result is the item's number in
// the menu: "a||b" gives "a", "" and "b". At the last part bar is npos, and substr cuts the
// overlong length down to the rest of the text.
std::vector<std::string> itemsOf(std::string_view joined)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t bar = joined.find('|'); ; bar = joined.find('|', start)) {
        items.emplace_back(joined.substr(start, bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    return items;
}

TEST(EditorActions, EveryButtonAndPopupItemHasOneAction)
{
    for (const ToolbarButton& shown : toolbarButtons) {
        // The leave button is passed over, so no action is asked of it.
        if (shown.id == button::leave)
            continue;
        EXPECT_NE(actionOfButton(shown.id), nullptr) << "button " << shown.id << " (" << shown.upPicture << ")";
    }
    for (const Language language : {Language::German, Language::English}) {
        const std::vector<std::string> items = itemsOf(editorPopup(language));
        // Numbering starts at 1; part 0 is not looked up as an item.
        for (std::size_t item = 1; item < items.size(); ++item) {
            // Empty parts and those starting with '-' need no action but still use up a number.
            if (!items[item].empty() && items[item].front() != '-') {
                EXPECT_NE(actionOfPopupItem(int(item)), nullptr) << "pop-up item " << item << " " << items[item];
            }
        }
        const std::vector<std::string> frameItems = itemsOf(framePopup(language));
        for (std::size_t item = 1; item < frameItems.size(); ++item) {
            EXPECT_NE(actionOfFramePopupItem(int(item)), nullptr) << "frame item " << item << " " << frameItems[item];
        }
    }
    std::set<int> commands, buttons, popupItems;
    for (const EditorAction& action : editorActions()) {
        // An id of 0 means that the action has none of this kind and may repeat. Any other id must
        // be new to its set: insert reports false in second for a duplicate.
        EXPECT_TRUE(action.command == 0 || commands.insert(action.command).second) << "command " << action.command;
        EXPECT_TRUE(action.button == 0 || buttons.insert(action.button).second) << "button " << action.button;
        EXPECT_TRUE(action.popupItem == 0 || popupItems.insert(action.popupItem).second)
            << "pop-up item " << action.popupItem;
        EXPECT_TRUE(action.handler || action.begins.menu) << "command " << action.command << " does nothing";
    }
}

} // namespace
} // namespace kuvix::editor
