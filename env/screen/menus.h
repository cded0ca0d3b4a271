// Menus: the items of a text window run by one menu loop, `n4activate`.
// Items are added to the current window with `n4item` and given their hot
// key, action and parameter with the option calls on the item added last.
#pragma once
#include <cstdint>

#include "env/screen/windows.h"

// An item's action: receives the item's parameter; a negative result closes
// the menu (and is its result), a positive one is taken as the next key.
typedef int (*MenuAction)(int parameter);
// The display routine of n4activate: (user data, -1000, 0) after the page
// was blanked, then (user data, item parameter, row) after each item.
typedef void (*MenuDisplayRoutine)(void* userData, int parameter, int row);

struct MenuItem {
  int32_t next, prev;          // items of the window (pool links)
  int32_t row, col;            // on the window; -1: automatic layout
  int32_t window;              // owner
  const char* text;            // the caller's text
  uint8_t skip;                // the cursor passes over the item
  int32_t hotKey;
  uint8_t hotKeyFlag;          // pressing the hot key also runs the item
  int32_t highlight;           // position of the highlighted letter, -1 none
  int32_t attr;
  MenuAction action;
  int32_t parameter;           // defaults to the item's index
  int32_t* submenu;            // the caller's variable holding the submenu's window
  long value;                  // stored value
  int32_t id;                  // access-right bit and help topic (default 1)
  uint8_t logFlag;             // the item's use goes to the usage history
};

int n4item(int row, int col, const char* text);
void n4key(int key, int flag, int position);
void n4action(MenuAction routine);
void n4parm(int value);
void n4attribute(int normal, int selected);
int n4skip_over(int item, int flag);
void n4start_item(int item);
void n4char_routine(MenuKeyRoutine routine);
void n4calc(int window, int row, int col);
void n4lotus(int window);
int n4activate(int window, int greyOthers, MenuDisplayRoutine display, void* userData, int wrap);
// While one lives, the menus that run are pick lists that opened as the
// cursor arrived at a field (the field's key routine runs them): Up on the
// first item, PgDn and PgUp end such a list choosing nothing, so that the
// field keeps its value and walking through a form never changes a field
// without the user's choice.  n4activate then returns the key.
class PickOnArrival {
 public:
  PickOnArrival();
  ~PickOnArrival();
  PickOnArrival(const PickOnArrival&) = delete;
  PickOnArrival& operator=(const PickOnArrival&) = delete;

 private:
  bool outer_;
};
// The key that ended the last such list choosing nothing (Up, PgDn or
// PgUp), else 0; reading it clears it.
int MenuLeftWithoutChoice();
void RequestMenuRefresh(int window);
void SetMenuItemValue(long value);
long MenuItemValue(int item);
void SetMenuItemId(int id);
void SetMenuItemLogFlag(int flag);
void SetMenuItemSubmenu(int32_t* submenu);
// The action of an item that opens its submenu (the item being run).
int RunSubmenu(int parameter);

// ---- for the other screen units ------------------------------------------------

// The item of an index, nullptr when none.
MenuItem* MenuItemAt(int index);
// Frees the menu items of a window (closing the window).
void MenuReleaseItems(int window);
