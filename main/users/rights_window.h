// The access-rights window: the program's menu tree shown as nested columns
// of T/N answers, one per menu item, over a user's rights table.  Each menu
// item's id is the number of its bit in the table; the menu loop refuses an
// item whose bit is clear with "Zabroniony dostęp !".
//
// Keys of an answer: T/N set or clear the bit; Right arrow on an item with a
// deeper menu (while it says T) opens that menu's column; Left arrow in a
// deeper column accepts it and goes back; F2 accepts, Esc drops the
// changes of the column.  A column too long for the rows above the help line
// of a 25-row terminal is shown a page at a time: Down past a page's last
// answer and PgDn go on to the next page, Up and PgUp back.
#pragma once
#include <string>
#include <vector>

struct UsersTableRecord;

// Edits the rights of the user on which the users table stands and, when
// the window is accepted, stores them into the user's row (scrambled with the
// row's factor; the row is read again under its lock first).  0 accepted and
// saved, 1 cancelled, -1 out of memory or the row could not be written.
int UserRightsWindow(UsersTableRecord* users);

// One column of the window as the tree gives it: the items to walk from the
// top column to the item that opens it (item indexes, empty for the top
// column), its title, and its items' labels (code page) and ids in order.
struct RightsColumnView {
  std::vector<int> path;
  std::string title;
  std::vector<std::string> labels;
  std::vector<int> ids;
};
std::vector<RightsColumnView> RightsColumns();

// Every item id the window offers, in the order of the tree (an id that
// several menus share is listed once per place).
std::vector<int> RightsTreeIds();
