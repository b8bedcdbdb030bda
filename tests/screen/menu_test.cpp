// The menu engine: what the menu shows when its opening procedure runs.
#include <gtest/gtest.h>

#include "screen/menu.h"
#include "support/session_fixture.h"

namespace {

using Menu = SessionTest;

// The opening procedure (the main menu's recurring posting) may show windows and wait for keys;
// it runs over the whole menu, its items and highlight already drawn.
TEST_F(Menu, OpeningProcedureRunsOverTheDrawnItems) {
  std::string item_row;
  bool highlighted = false;
  MenuSpec spec;
  spec.frame = {.texts = {{3, 30, "TEST MENU"}}, .help = "TEST"};
  spec.items = {{7, 13, "First", nullptr}, {8, 13, "Second", nullptr}};
  spec.on_open = [&](Session& s) {
    s.scr.refresh();  // as a window of its own would before waiting for a key
    item_row = vt.text_at(8, 13, 6);
    highlighted = (vt.attr_at(7, 13) & attr::reverse) != 0;
  };
  keys({K_ESC});
  EXPECT_TRUE(run([&](Session& s) { run_menu(s, spec); }));
  EXPECT_EQ(item_row, "Second");
  EXPECT_TRUE(highlighted);
}

}  // namespace
