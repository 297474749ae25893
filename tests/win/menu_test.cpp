/*
 * Tests menus built from a flat table of strings, in which an item's id is its index in the table.
 * The fixture creates a window with such a menu; the tests choose or change items by id, then read
 * their state or collect the Command messages that the choices put in the queue. Nothing runs a
 * message loop here, so a choice becomes visible only when chosen() drains that queue.
 */
#include "win_fixture.h"

#include "win/menu.h"

#include <array>
#include <string_view>
#include <vector>

namespace kuvix::win::testing {
namespace {

// A table of the editor's shape: titles after empty strings, separators, greyed headings.
constexpr std::array<std::string_view, 13> table{
    "&Datei",           // 0 title
    "&Neu",             // 1
    "-",                // 2 separator
    "&Laden",           // 3
    "",                 // 4 end of menu
    "&Bearbeiten",      // 5 title
    "&Rückgängig: Letzter Punkt", // 6
    "-Punkte:",         // 7 greyed heading
    "...&eingeben",     // 8
    "",                 // 9 end of menu
    "&Optionen",        // 10 title
    "&Raster",          // 11
    "",                 // 12 end of menu
};

class Menus : public WindowTest {
protected:
    // The base class is constructed before this member, so app is ready when the initializer uses
    // it.
    Window* frame = [this] {
        Window* window = createWindow(app, topLevel("Kuvix: Tool!", {0, 0, 400, 300}));
        setMenuFromTable(window, table);
        return window;
    }();

    // Empties the whole queue and keeps only the command ids, in order of arrival; paint and other
    // messages are dropped. A second call therefore reports only what was chosen since the first.
    std::vector<int> chosen()
    {
        std::vector<int> ids;
        Message message;
        while (peekMessage(app, message)) {
            if (message.kind == MessageKind::Command) {
                EXPECT_EQ(message.notification, Notification::Menu);
                ids.push_back(message.id);
            }
        }
        return ids;
    }
};

TEST_F(Menus, theTableGivesTitlesItemsSeparatorsAndHeadings)
{
    struct Expected {
        int id;
        std::string_view text;
        bool enabled;
        bool separator;
    };
    // A lone dash gives a separator, while a dash followed by text gives a greyed heading without
    // the dash: "-Punkte:" becomes "Punkte:". Titles can be queried by id like the items below
    // them.
    for (const Expected& item : {Expected{0, "&Datei", true, false}, Expected{1, "&Neu", true, false},
                                 Expected{2, "", true, true}, Expected{5, "&Bearbeiten", true, false},
                                 Expected{7, "Punkte:", false, false}, Expected{8, "...&eingeben", true, false},
                                 Expected{10, "&Optionen", true, false}, Expected{11, "&Raster", true, false}}) {
        const MenuItemState state = menuItemState(frame, item.id);
        EXPECT_TRUE(state.exists) << "item " << item.id;
        EXPECT_EQ(state.separator, item.separator) << "item " << item.id;
        if (!item.separator) {
            EXPECT_EQ(state.text, item.text) << "item " << item.id;
            EXPECT_EQ(state.enabled, item.enabled) << "item " << item.id;
        }
    }
    // The empty strings create no item but still use up an index, which is why the title after
    // entry 4 has id 5.
    for (int endOfMenu : {4, 9, 12}) {
        EXPECT_FALSE(menuItemState(frame, endOfMenu).exists) << "item " << endOfMenu;
    }
}

TEST_F(Menus, choosingAnItemPostsItsTablePositionUnlessItIsGreyed)
{
    chooseMenuItem(frame, 3);
    chooseMenuItem(frame, 7);  // a heading
    // Item 8 is enabled by the table and greyed only at run time, unlike heading 7; neither may
    // post a command, so 3 and 11 remain.
    enableMenuItem(frame, 8, Availability::Disabled);
    chooseMenuItem(frame, 8);
    chooseMenuItem(frame, 11);
    EXPECT_EQ(chosen(), (std::vector<int>{3, 11}));

    // What the editor does after an action: every item gets its table state back.
    for (int id : {1, 2, 3, 6, 7, 8, 11}) {
        // The state is derived from the table text again: 8 becomes selectable, while 7 stays
        // greyed and 2 stays a separator because of their dashes.
        setMenuItem(frame, id, table[std::size_t(id)]);
    }
    chooseMenuItem(frame, 8);
    EXPECT_EQ(chosen(), (std::vector<int>{8}));
    EXPECT_FALSE(menuItemState(frame, 7).enabled);
    EXPECT_TRUE(menuItemState(frame, 2).separator);
}

// The program owns the check marks: choosing a checked item does not clear it by itself.
TEST_F(Menus, checkMarksChangeOnlyWhenTheProgramSetsThem)
{
    checkMenuItem(frame, 11, Check::Checked);
    chooseMenuItem(frame, 11);
    // The choice is still posted as a command, so the program learns of it and can change the mark
    // itself.
    EXPECT_EQ(chosen(), std::vector<int>{11});
    EXPECT_TRUE(menuItemState(frame, 11).checked);
    checkMenuItem(frame, 11, Check::Unchecked);
    EXPECT_FALSE(menuItemState(frame, 11).checked);
}

TEST_F(Menus, itemTextsChange)
{
    setMenuItemText(frame, 6, "&Rückgängig: Punkte verbinden");
    EXPECT_EQ(menuItemState(frame, 6).text, "&Rückgängig: Punkte verbinden");
}

TEST_F(Menus, aDisabledWindowsMenuTakesNoChoice)
{
    // Item 1 itself stays enabled; disabling the window is enough to block the choice.
    enableWindow(frame, Availability::Disabled);
    chooseMenuItem(frame, 1);
    EXPECT_TRUE(chosen().empty());
}

} // namespace
} // namespace kuvix::win::testing
