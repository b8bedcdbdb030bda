// The help window: topics read from the help file, a missing file or topic said plainly, the
// text wrapped and scrolled, F1 reaching it from field editing, and the screen given back.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "screen/field.h"
#include "screen/help.h"
#include "screen/screen.h"

namespace fs = std::filesystem;

namespace {

class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("tv_help_" + std::to_string(rd()));
    fs::create_directories(dir);
    file = dir / "TVHELP.HLP";
    scr.set_help_file(file);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // The screen as it was while the help window waited for its first key.
  std::string shown_at_first_key() {
    std::string seen;
    vt.on_read([&](KeyCode) {
      if (seen.empty()) seen = vt.screen_text();
    });
    show_help(scr, scr.help_name(), file);
    return seen;
  }

  fs::path dir, file;
  VirtualTerminal vt;
  Screen scr{vt};
};

TEST_F(Help, ShowsTheTopicAndGivesTheScreenBack) {
  write(".topic MAINHLP\r\nMAIN MENU\r\nMove with the arrows.\r\n.topic PAYBILLS\nUnpaid bills\n");
  scr.show(12, 1, std::string(80, '#'));
  scr.set_help_name("mainhlp");  // names match without regard to case
  vt.push_key(K_ESC);
  std::string seen = shown_at_first_key();
  EXPECT_NE(seen.find("MAIN MENU"), std::string::npos);
  EXPECT_NE(seen.find("Move with the arrows."), std::string::npos);
  EXPECT_EQ(seen.find("Unpaid bills"), std::string::npos);
  EXPECT_EQ(seen.find('\r'), std::string::npos);
  scr.refresh();
  EXPECT_EQ(vt.row_text(12), std::string(80, '#'));
}

TEST_F(Help, MissingFileOrTopicIsSaidPlainly) {
  scr.set_help_name("PAYBILLS");
  vt.push_key(K_ESC);
  EXPECT_NE(shown_at_first_key().find("No help file TVHELP.HLP in this folder."),
            std::string::npos);
  write(".topic MAINHLP\nmenu\n");
  vt.push_key(K_ESC);
  EXPECT_NE(shown_at_first_key().find("No help for PAYBILLS."), std::string::npos);
}

TEST_F(Help, LongTopicsWrapAndScroll) {
  std::string text = ".topic LONG\n";
  for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
  text += std::string(70, 'w') + " tail-of-a-long-line\n.topic OTHER\nx\n";
  write(text);
  scr.set_help_name("LONG");
  std::vector<std::string> screens;
  vt.on_read([&](KeyCode) { screens.push_back(vt.screen_text()); });
  vt.push_keys({K_DOWN, K_PGDN, K_CTRL_PGDN, K_UP, K_HOME, K_ESC});
  show_help(scr, "LONG", file);
  ASSERT_EQ(screens.size(), 6u);
  auto has = [](const std::string& s, const std::string& what) {
    return s.find(what) != std::string::npos;
  };
  EXPECT_TRUE(has(screens[0], "line 1\n") || has(screens[0], "line 1 "));
  EXPECT_TRUE(has(screens[0], "line 19 "));
  EXPECT_FALSE(has(screens[0], "line 20 "));
  EXPECT_FALSE(has(screens[1], "line 1 "));   // Down scrolled one line
  EXPECT_TRUE(has(screens[1], "line 20 "));
  EXPECT_TRUE(has(screens[2], "line 39 "));   // PgDn: a page on
  EXPECT_TRUE(has(screens[3], "tail-of-a-long-line"));  // Ctrl-PgDn: the end, wrapped
  EXPECT_TRUE(has(screens[3], std::string(70, 'w') + " "));
  EXPECT_TRUE(has(screens[5], "line 1 "));    // Home: back at the top
}

TEST_F(Help, F1InAFieldShowsTheScreensTopic) {
  write(".topic BILLREC\nThe bill form.\n");
  HelpScope h(scr, "BILLREC");
  std::string seen;
  vt.on_read([&](KeyCode k) {
    if (k == K_ESC && seen.empty()) seen = vt.screen_text();
  });
  std::string text;
  vt.push_keys({'a', K_F1, K_ESC, 'b', K_ENTER});
  EXPECT_EQ(edit_field(scr, FieldFormat::text(5), 3, 3, text), K_ENTER);
  EXPECT_NE(seen.find("The bill form."), std::string::npos);
  EXPECT_EQ(text, "ab   ");  // the edit went on where it was
}

TEST(HelpText, WrapsAtBlanksKeepingShortLines) {
  EXPECT_EQ(wrap_lines({"aaa bbb ccc", "", "x"}, 7),
            (std::vector<std::string>{"aaa bbb", "ccc", "", "x"}));
  EXPECT_EQ(wrap_lines({"abcdefghij"}, 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(wrap_lines({"\xc3\xa9\xc3\xa9 \xc3\xa9"}, 3),
            (std::vector<std::string>{"\xc3\xa9\xc3\xa9", "\xc3\xa9"}));
}

}  // namespace
