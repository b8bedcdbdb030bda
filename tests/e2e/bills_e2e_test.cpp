// "All bills" in the real program (tmux at 80x25): from an empty folder a new user enters a bill,
// adding its vendor and its expense account on the way through the look-ups the bill form opens,
// and sees the bill in the list.
#include <gtest/gtest.h>

#include "e2e/tmux.h"
#include "support/session_fixture.h"

namespace {

TEST(AllBills, FirstBillWithNewVendorAndAccountFromAnEmptyFolder) {
  TestDir dir;
  Tmux t(dir.path);
  ASSERT_TRUE(t.wait_for("T A L L Y V A N E"));
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Korvel   Tallyvane"));
  t.key("Enter");  // "All bills": no bill yet, so the bill form opens at once
  ASSERT_TRUE(t.wait_for("BILL RECORD")) << t.screen();
  ASSERT_TRUE(t.wait_for("Record will be Added"));

  // A blank vendor opens the vendor list; it is empty, so the vendor form opens.
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("UPDATE VENDORS")) << t.screen();
  t.type("ACME");
  t.key("Enter");
  t.type("Acme Hardware Supply");
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("Note:If you do not")) << t.screen();
  t.key("Enter");  // choose ACME
  ASSERT_TRUE(t.wait_for("Vendor         ACME")) << t.screen();
  t.key("Enter");
  t.type("INV-1");
  t.key("Enter");
  t.type("PO-7");
  t.key("Enter");
  t.type("1234.5");
  t.key("Enter");
  t.key("Enter");  // the bill date as proposed

  // No expense account yet: the account list opens, empty, so its form opens.
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("UPDATE ACCOUNT NUMBERS")) << t.screen();
  t.key("Enter");  // number 1 as proposed
  t.type("Office supplies");
  t.key("Enter");
  t.type("Op Exp");
  t.key("Enter");
  t.type("Y");
  t.key("Enter");
  ASSERT_TRUE(t.wait_for("ACCOUNT NUMBERS")) << t.screen();
  ASSERT_TRUE(t.wait_for("Office supplies")) << t.screen();
  t.key("Enter");  // choose it
  ASSERT_TRUE(t.wait_for("Account          1 Office supplies")) << t.screen();
  t.key("Enter");
  t.key("Enter");  // the two lines of notes
  t.key("Enter");  // " ENTER - Continue    ESC - Abort "

  ASSERT_TRUE(t.wait_for("Find to Vendor")) << t.screen();
  ASSERT_TRUE(t.wait_for("ACME            Office supplies")) << t.screen();
  std::string screen = t.screen();
  EXPECT_NE(screen.find("PO-7"), std::string::npos) << screen;
  EXPECT_NE(screen.find("1,234.50"), std::string::npos) << screen;
  EXPECT_NE(screen.find(" O  PO-7"), std::string::npos) << screen;

  t.key("Escape");
  ASSERT_TRUE(t.wait_for("Any time ...  Any place!"));
  t.key("Up");
  t.key("Enter");
  EXPECT_TRUE(t.wait_for("EXIT=0"));
}

}  // namespace
