// The menu engine: a window of items chosen with a highlight, for the main menu and the reports
// menu. Up / Down (also Shift-Tab / Tab, Left / Right) move the highlight through the items in
// their declared order, wrapping at the ends; Home / End go to the first / last item; Enter runs
// the item's procedure and, when it returns, the menu shows again with the same item highlighted.
// An item without a procedure returns at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/binding.h"

struct MenuItem {
  int row = 1, col = 1;  // in the menu's window
  std::string text;
  std::function<void(Session&)> proc;
};

struct MenuSpec {
  Frame frame;
  std::vector<MenuItem> items;
  // Esc leaves the menu; without it Esc only beeps.
  bool esc_leaves = true;
  // Runs once after the menu is first drawn, before the first key is read.
  std::function<void(Session&)> on_open;
  // Asked before each key: true ends the menu.
  std::function<bool(Session&)> done;
};

void run_menu(Session& s, const MenuSpec& spec);
