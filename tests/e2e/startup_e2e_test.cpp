// The real program in a real terminal (tmux at 80x25): a first start in an empty folder, the
// main menu, help, quitting with the terminal restored, and a second copy refused.
#include <gtest/gtest.h>

#include "e2e/tmux.h"
#include "support/session_fixture.h"

namespace {

TEST(StartUp, EmptyFolderToMenuHelpAndQuit) {
  TestDir dir;
  Tmux t(dir.path);
  ASSERT_TRUE(t.wait_for("T A L L Y V A N E"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Korvel   Tallyvane"));
  for (const char* f : {"TRANSACT", "ACCOUNTS", "FILLINS", "BANKACC", "TRANSHLD", "FILLIN2"})
    EXPECT_TRUE(std::filesystem::exists(dir.path / (std::string(f) + ".DAT"))) << f;

  t.key("F1");
  ASSERT_TRUE(t.wait_for("HELP: MAINHLP"));
  EXPECT_NE(t.screen().find("MAIN MENU"), std::string::npos);
  t.key("Escape");
  ASSERT_TRUE(t.wait_for("Any time ...  Any place!"));
  EXPECT_EQ(t.screen().find("HELP: MAINHLP"), std::string::npos);

  // Esc does not leave the menu; Up wraps from the first item to QUIT.
  t.key("Escape");
  t.key("Up");
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("EXIT=0"));
  EXPECT_EQ(t.screen().find("Korvel"), std::string::npos);
  EXPECT_EQ(t.format("#{alternate_on}"), "0\n");      // back from the program's screen
  EXPECT_EQ(t.format("#{keypad_cursor_flag}"), "0\n");  // cursor keys in normal mode again
}

TEST(StartUp, SecondCopyOnTheSameBooksIsRefused) {
  TestDir dir;
  Tmux first(dir.path);
  ASSERT_TRUE(first.wait_for("T A L L Y V A N E"));
  first.key("Enter");
  ASSERT_TRUE(first.wait_for("Korvel   Tallyvane"));
  Tmux second(dir.path);
  ASSERT_TRUE(second.wait_for("EXIT=1")) << second.screen();
  EXPECT_NE(second.screen().find("IN USE BY ANOTHER COPY"), std::string::npos);
  // the first copy goes on untouched
  first.key("Up");
  first.key("Enter");
  EXPECT_TRUE(first.wait_for("EXIT=0"));
}

TEST(StartUp, TerminatedOrHungUpItRestoresTheTerminal) {
  for (const char* sig : {"TERM", "HUP", "INT"}) {
    SCOPED_TRACE(sig);
    TestDir dir;
    Tmux t(dir.path);
    ASSERT_TRUE(t.wait_for("T A L L Y V A N E"));
    t.key("Enter");
    ASSERT_TRUE(t.wait_for("Korvel   Tallyvane"));
    t.signal(sig);
    ASSERT_TRUE(t.wait_for("EXIT=")) << t.screen();
    EXPECT_EQ(t.format("#{alternate_on}"), "0\n");
    EXPECT_EQ(t.format("#{keypad_cursor_flag}"), "0\n");
  }
}

}  // namespace
