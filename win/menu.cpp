/*
 * Builds a window's menu bar from a table of strings and changes its items afterwards by id.
 * Building enters each action, menu titles included, in the window's item map under its table
 * position, and the later calls find it there, so the table comes first. A chosen item puts a
 * Command message on the application's queue instead of calling a handler.
 */
#include "win/menu.h"

#include "win/application_state.h"
#include "win/window_state.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>

#include <cassert>

namespace kuvix::win {

namespace {

void applyTableString(QAction* action, std::string_view tableString)
{
    // The lone "-" is tested before the leading one: "-" becomes a separator, "-Views" a greyed
    // "Views".
    if (tableString == "-") {
        action->setSeparator(true);
        return;
    }
    // The item may have been a separator until now, which would hide its new text.
    action->setSeparator(false);
    if (!tableString.empty() && tableString.front() == '-') {
        action->setText(toQString(tableString.substr(1)));
        action->setEnabled(false);
        return;
    }
    action->setText(toQString(tableString));
    action->setEnabled(true);
}

// The id must belong to an item of the present table; the empty strings between menus have none.
QAction* itemOf(const Window* window, int id)
{
    const Window& target = checked(window);
    auto found = target.menuItems.find(id);
    assert(found != target.menuItems.end() && "no menu item with this id");
    return found->second;
}

} // namespace

void setMenuFromTable(Window* window, std::span<const std::string_view> table)
{
    Window& target = checked(window);
    if (target.menuBar) {
        // Deleting the bar deletes its menus and actions, so the map is emptied with it and keeps
        // no dangling pointers.
        delete target.menuBar;
        target.menuItems.clear();
    }
    target.menuBar = new QMenuBar(target.container);
    target.container->layout()->setMenuBar(target.menuBar);
    QMenu* menu = nullptr;
    for (std::size_t position = 0; position < table.size(); ++position) {
        const std::string_view entry = table[position];
        const int id = int(position);
        // Empty strings use up an id too: in "File", "Open", "", "Edit", "Undo" the titles are 0
        // and 3, the items 1 and 4.
        if (!menu) {
            menu = target.menuBar->addMenu(toQString(entry));
            target.menuItems[id] = menu->menuAction();
            continue;
        }
        if (entry.empty()) {
            menu = nullptr; // the next string is the next menu's title
            continue;
        }
        QAction* action = menu->addAction(QString());
        applyTableString(action, entry);
        QObject::connect(action, &QAction::triggered, [&target, action, id] {
            // Qt flips a checkable action before it reports the choice, so flipping it again
            // restores the former mark.
            if (action->isCheckable()) {
                // Check marks are the program's: it sets them when it handles the command.
                action->setChecked(!action->isChecked());
            }
            QueuedMessage message;
            message.message.window = &target;
            message.message.kind = MessageKind::Command;
            message.message.id = id;
            message.message.notification = Notification::Menu;
            enqueue(*target.app, std::move(message));
        });
        target.menuItems[id] = action;
    }
    target.menuBar->show();
    // Lays the container out at once, so that the bar's height is taken into account before this
    // returns.
    target.container->layout()->activate();
}

void setMenuItem(Window* window, int id, std::string_view tableString)
{
    applyTableString(itemOf(window, id), tableString);
}

void enableMenuItem(Window* window, int id, Availability availability)
{
    itemOf(window, id)->setEnabled(availability == Availability::Enabled);
}

void checkMenuItem(Window* window, int id, Check check)
{
    QAction* action = itemOf(window, id);
    // Qt shows a mark only on a checkable action, and items are created without that property.
    action->setCheckable(true);
    action->setChecked(check == Check::Checked);
}

void setMenuItemText(Window* window, int id, std::string_view text)
{
    itemOf(window, id)->setText(toQString(text));
}

MenuItemState menuItemState(const Window* window, int id)
{
    const Window& target = checked(window);
    auto found = target.menuItems.find(id);
    // An unknown id is an ordinary answer here, with exists left false.
    if (found == target.menuItems.end()) {
        return {};
    }
    const QAction* action = found->second;
    return MenuItemState{true, toStdString(action->text()), action->isEnabled(), action->isChecked(), action->isSeparator()};
}

} // namespace kuvix::win
