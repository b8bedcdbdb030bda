// Deleting an account: bills moved and the account removed (the other series untouched), an
// account without transactions, the refused same-number deletion, an unknown number opening the
// look-up, the answers kept between uses, and a bill held under the list surviving the work.
#include <gtest/gtest.h>

#include "accounts_fixture.h"

namespace {

class DeleteAccount : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    add_account("E", 12, "Old stock");
    add_account("E", 3, "Stock");
    add_account("E", 4, "Tools");
    add_account("R", 12, "Rentals", "Oth Income", "INCOME");
    add_transaction("E", 12, "ACME");
    bolt = add_transaction("E", 3, "BOLT");
    add_transaction("E", 12, "CORK");
    add_transaction("R", 12, "DUKE");
  }
  int64_t bolt = 0;
  const std::vector<std::string> untouched{"E12 ACME", "E3 BOLT", "E12 CORK", "R12 DUKE"};

  // The form as the list calls it.
  bool delete_form() {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = "E";
    s->ACTION_CODE = 3;
    return run(DELACC);
  }
};

TEST_F(DeleteAccount, MovesTheSeriesBillsAndDeletesOnlyThatAccount) {
  keys({K_DEL});  // on "Old stock", the first row
  type("e");
  keys({K_ENTER});
  type("12");
  keys({K_ENTER});
  type("3");
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(at(del_form, 2, 29, 21), "DELETE ACCOUNT NUMBER");
  EXPECT_EQ(at(del_form, 5, 4, 69),
            "To delete an account number you must choose which account number will");
  EXPECT_EQ(at(del_form, 8, 4, 7), "delete.");
  EXPECT_EQ(at(del_form, 11, 4, 54), "IS THIS AN EXPENSE ACCOUNT OR RECEIPT ACCOUNT (E/R)? E");
  EXPECT_EQ(at(del_form, 13, 4, 24), "ACCOUNT NUMBER TO DELETE");
  EXPECT_EQ(at(del_form, 13, 48, 25), " 12  Old stock           ");
  EXPECT_EQ(at(del_form, 15, 4, 42), "ACCOUNT NUMBER TO RECEIVE OLD TRANSACTIONS");
  EXPECT_EQ(at(del_form, 18, 14, 22), "ENTER - Process change");
  EXPECT_EQ(at(del_form, 18, 50, 11), "ESC - Abort");
  EXPECT_EQ(transactions(), untouched);

  // The form keeps its answers: Enter twice accepts them.
  keys({K_DEL, K_ENTER, K_ENTER});
  type("3");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Stock", "Tools"}));
  EXPECT_EQ(find_row("DELETE ACCOUNT NUMBER"), 0);
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"E3 ACME", "E3 BOLT", "E3 CORK", "R12 DUKE"}));
  EXPECT_FALSE(has_account("E", 12));
  EXPECT_TRUE(has_account("E", 3));
  EXPECT_TRUE(has_account("R", 12));
  EXPECT_EQ(s->DONE_FLAG, "N");

  // Opened again, the form shows the last answers with their descriptions as they are now.
  EXPECT_FALSE(delete_form());
  EXPECT_EQ(at(del_form, 11, 57, 1), "E");
  EXPECT_EQ(at(del_form, 13, 48, 25), " 12                      ");
  EXPECT_EQ(at(del_form, 15, 48, 25), "  3  Stock               ");
}

TEST_F(DeleteAccount, AnAccountWithoutTransactionsIsDeleted) {
  type("E");
  keys({K_ENTER});
  type("4");
  keys({K_ENTER});
  type("3");
  keys({K_ENTER});
  EXPECT_TRUE(delete_form());
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_FALSE(has_account("E", 4));
  EXPECT_TRUE(has_account("E", 3));
  EXPECT_EQ(transactions(), untouched);
}

// The bills move whether the receiving number sorts before or after the deleted one.
TEST_F(DeleteAccount, MovesToAHigherNumberToo) {
  add_transaction("E", 3, "EAST");
  add_transaction("R", 3, "FORD");
  s->DEL_SERIES = "E";
  s->DEL_FROM_ACCOUNT = 3;
  s->DEL_TO_ACCOUNT = 12;
  PROCDELACC(*s);
  EXPECT_EQ(transactions(), (std::vector<std::string>{"E12 ACME", "E12 BOLT", "E12 CORK",
                                                      "R12 DUKE", "E12 EAST", "R3 FORD"}));
  EXPECT_FALSE(has_account("E", 3));
}

TEST_F(DeleteAccount, SeriesOtherThanEOrRIsAskedAgain) {
  type("x");
  keys({K_ENTER});
  EXPECT_FALSE(delete_form());
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_TRUE(cursor_at(del_form, 11, 57));
  EXPECT_EQ(at(del_form, 11, 57, 1), "X");
}

// Receiving into the account being deleted would delete it and leave its bills on a number that
// no longer exists; it is refused on the form instead.
TEST_F(DeleteAccount, SameNumberToReceiveIsRefused) {
  type("E");
  keys({K_ENTER});
  type("12");
  keys({K_ENTER});
  type("12");
  keys({K_ENTER});
  EXPECT_FALSE(delete_form());
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(at(del_form, 3, 25, 30), "  SAME AS ACCOUNT TO DELETE   ");
  EXPECT_TRUE(cursor_at(del_form, 15, 48));
  EXPECT_TRUE(has_account("E", 12));
  EXPECT_EQ(transactions(), untouched);
  s->DONE_FLAG = "N";
  PROCDELACC(*s);  // called with the same number: nothing happens
  EXPECT_EQ(s->DONE_FLAG, "N");
  EXPECT_TRUE(has_account("E", 12));
  EXPECT_EQ(transactions(), untouched);

  // Ctrl-Enter runs every check again: still refused. Then another number goes through.
  keys({K_ENTER, K_ENTER, K_CTRL_ENTER});
  EXPECT_FALSE(delete_form());
  EXPECT_EQ(vt.beeps(), 2);
  EXPECT_TRUE(has_account("E", 12));
  keys({K_ENTER, K_ENTER});
  type("3");
  keys({K_ENTER});
  EXPECT_TRUE(delete_form());
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_FALSE(has_account("E", 12));
}

TEST_F(DeleteAccount, UnknownNumberOpensTheLookUp) {
  type("E");
  keys({K_ENTER});
  type("99");
  keys({K_ENTER});
  EXPECT_FALSE(delete_form());
  EXPECT_EQ(at(list, 4, 4, 10), "Find Desc:");
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Old stock", "Stock", "Tools"}));

  // Esc: back on the number, still 99.
  type("E");
  keys({K_ENTER});
  type("99");
  keys({K_ENTER, K_ESC});
  EXPECT_FALSE(delete_form());
  EXPECT_TRUE(cursor_at(del_form, 13, 48));
  EXPECT_EQ(s->DEL_FROM_ACCOUNT, 99);
  EXPECT_EQ(at(del_form, 13, 53, 20), std::string(20, ' '));

  // A choice puts its number in the field; the cursor stays to show its description.
  type("E");
  keys({K_ENTER});
  type("99");
  keys({K_ENTER, K_DOWN, K_DOWN, K_ENTER});
  EXPECT_FALSE(delete_form());
  EXPECT_TRUE(cursor_at(del_form, 13, 48));
  EXPECT_EQ(at(del_form, 13, 48, 1), "4");  // being edited: left-aligned
  EXPECT_EQ(at(del_form, 13, 53, 20), "Tools               ");
  EXPECT_EQ(s->DEL_FROM_ACCOUNT, 4);
  EXPECT_TRUE(has_account("E", 4));
}

TEST_F(DeleteAccount, LeavingTheFormChangesNothing) {
  type("E");
  keys({K_ENTER});
  type("12");
  keys({K_ENTER, K_CTRL_ESC});
  EXPECT_TRUE(delete_form());
  EXPECT_EQ(s->ACTION_CODE, 3);
  EXPECT_TRUE(has_account("E", 12));
  EXPECT_EQ(transactions(), untouched);
}

// A terminal noting which of some texts were on the screen each time it was brought up to date.
class WatchingTerminal : public VirtualTerminal {
 public:
  std::vector<std::string> wanted, seen;
  void flush() override {
    VirtualTerminal::flush();
    std::string t = screen_text();
    for (const std::string& w : wanted)
      if (t.find(w) != std::string::npos && (seen.empty() || seen.back() != w)) seen.push_back(w);
  }
};

TEST_F(DeleteAccount, WaitWindowsShowWhileTheListFillsAndTheWorkRuns) {
  s.reset();  // the data directory goes to a session on a watching terminal
  WatchingTerminal wt;
  const std::string list_wait = "Please wait, I'm thinking ...";
  const std::string work_wait = "PLEASE WAIT ... I'm thinking.";
  wt.wanted = {list_wait, work_wait};
  Screen ws{wt};
  Session ss(ws, dir.path);
  for (File* f : ss.all) ASSERT_EQ(f->open(), 0) << f->name();
  bool shown_at_a_key = false;
  wt.on_read([&](KeyCode) {
    std::string t = wt.screen_text();
    for (const std::string& w : wt.wanted) shown_at_a_key |= t.find(w) != std::string::npos;
  });
  wt.push_keys({K_DEL});
  wt.type("E");
  wt.push_keys({K_ENTER});
  wt.type("12");
  wt.push_keys({K_ENTER});
  wt.type("3");
  wt.push_keys({K_ENTER, K_ESC});
  ss.ACCOUNTS.clear();
  ss.ACC.TYPE = "E";
  ss.ACTION_CODE = 2;
  ACCLK(ss);
  EXPECT_EQ(wt.seen, (std::vector<std::string>{list_wait, work_wait}));
  EXPECT_FALSE(shown_at_a_key);
  EXPECT_EQ(wt.keys_left(), 0u);
}

// The list (and so the work) can be opened from a bill form: the bill being edited stays in the
// buffer and stays the record the form's store rewrites.
TEST_F(DeleteAccount, TheWorkKeepsTheBillHeldInTheBuffer) {
  s->TRANSACT.get(bolt);
  ASSERT_EQ(s->EXP.SUPPLIER, "BOLT");
  s->EXP.SUPPLIER = "BOLT EDITED";
  s->DEL_SERIES = "E";
  s->DEL_FROM_ACCOUNT = 12;
  s->DEL_TO_ACCOUNT = 4;
  PROCDELACC(*s);
  EXPECT_EQ(s->DONE_FLAG, "Y");
  EXPECT_EQ(s->EXP.SUPPLIER, "BOLT EDITED");
  EXPECT_EQ(s->TRANSACT.pointer(), bolt);
  s->TRANSACT.put();
  EXPECT_EQ(s->TRANSACT.error(), 0);
  EXPECT_EQ(transactions(),
            (std::vector<std::string>{"E4 ACME", "E3 BOLT EDITED", "E4 CORK", "R12 DUKE"}));
}

}  // namespace
