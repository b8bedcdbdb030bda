// The form engine on a small account form: completion with Ctrl-Enter, checks, backing out,
// leaving at once, the pause prompt, the duplicate-key message and deleting.
#include <gtest/gtest.h>

#include "screen/form_engine.h"
#include "support/session_fixture.h"

namespace {

// A three-field account form, number, description and tax, on rows 5 to 7. Each field's check
// records its name, so tests can see which checks ran and in what order.
class FormEngine : public SessionTest {
 protected:
  std::vector<std::string> checked;  // the checks that ran, in order
  // When set, the description check beeps and keeps the cursor on that field.
  bool refuse_description = false;
  FormSpec spec;

  void SetUp() override {
    SessionTest::SetUp();
    spec.file = &Session::ACCOUNTS;
    spec.frame = {.texts = {{2, 30, "ACCOUNT"}}, .help = "TEST"};
    spec.message_row = 3;
    spec.message_col = 25;
    spec.fields = {number_field("number", 5, 20, &Accounts::ACCOUNT, 3),
                   text_field("description", 6, 20, &Accounts::DESCRIPTION, 20),
                   text_field("tax", 7, 20, &Accounts::TAX_DED, 1)};
    for (FormField& f : spec.fields)
      f.check = [this, name = f.name](Session&, FormView& v) {
        checked.push_back(name);
        if (name == "description" && refuse_description) {
          v.beep();
          return Next::Stay;
        }
        return Next::Go;
      };
    // The pause prompt waits after the last field. Only Enter stores; other keys beep.
    spec.pause = PausePrompt{10, 20};
  }
  // The tests pass 1 to add, 2 to change and 3 to delete. The form sets ACTION_CODE to 0 after
  // storing or deleting and leaves it as given when the user leaves.
  bool form(int16_t action) {
    s->ACTION_CODE = action;
    return run([&](Session& s) { run_form(s, spec); });
  }
  void account(int16_t n, const std::string& desc) {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = "E";
    s->ACC.ACCOUNT = n;
    s->ACC.DESCRIPTION = desc;
    s->ACCOUNTS.add();
    ASSERT_EQ(s->ACCOUNTS.error(), 0);
  }
  // Counts every account record from the start of the file.
  int count() {
    int n = 0;
    s->ACCOUNTS.set();
    while (!s->ACCOUNTS.eof()) s->ACCOUNTS.next(), ++n;
    return n;
  }
};

TEST_F(FormEngine, CtrlEnterOnTheFirstFieldRunsEveryCheckAndStores) {
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  type("12");
  keys({K_TAB});
  type("Rent");
  // Trace: Tab leaves the number, running its check, and "Rent" fills the description. Two Ups
  // return to the number without further checks, and Ctrl-Enter then runs the number, description
  // and tax checks and stores.
  keys({K_UP, K_UP, K_CTRL_ENTER});
  EXPECT_TRUE(form(1));
  EXPECT_EQ(checked, (std::vector<std::string>{"number", "number", "description", "tax"}));
  EXPECT_EQ(s->ACTION_CODE, 0);
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  s->ACC.ACCOUNT = 12;
  s->ACCOUNTS.get(ACC_ACC_KEY);
  ASSERT_EQ(s->ACCOUNTS.error(), 0);
  EXPECT_EQ(s->ACC.DESCRIPTION, "Rent");
}

TEST_F(FormEngine, ACompletionStopsAtAFailingCheck) {
  refuse_description = true;
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  type("7");
  keys({K_CTRL_ENTER});
  EXPECT_FALSE(form(1));  // waits on the refused field
  EXPECT_EQ(checked, (std::vector<std::string>{"number", "description"}));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(vt.cursor_row(), 6);
  EXPECT_EQ(count(), 0);
}

TEST_F(FormEngine, CtrlEscLeavesAtOnceStoringNothing) {
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  type("7");
  keys({K_ENTER});
  type("Rent");
  keys({K_ENTER, K_CTRL_ESC});
  EXPECT_TRUE(form(1));
  EXPECT_EQ(s->ACTION_CODE, 1);
  EXPECT_EQ(count(), 0);
}

TEST_F(FormEngine, EscBacksOutOneFieldAndLeavesFromTheFirst) {
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  // Two Enters reach tax on row 7. Each Esc backs up one field, and the third, on the first field,
  // leaves, so the cursor was on rows 5, 6, 7, 6 and 5 at the reads.
  keys({K_ENTER, K_ENTER, K_ESC, K_ESC, K_ESC});
  std::vector<int> rows_seen;
  vt.on_read([&](KeyCode) { rows_seen.push_back(vt.cursor_row()); });
  EXPECT_TRUE(form(1));
  EXPECT_EQ(rows_seen, (std::vector<int>{5, 6, 7, 6, 5}));
  EXPECT_EQ(s->ACTION_CODE, 1);
  EXPECT_EQ(count(), 0);
}

TEST_F(FormEngine, PausePromptBeepsOnOtherKeysAndEnterStores) {
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  type("3");
  // Three Enters pass the fields and reach the pause prompt, where 'x' and F5 each beep, giving
  // two beeps, and Enter stores.
  keys({K_ENTER, K_ENTER, K_ENTER, 'x', K_F5, K_ENTER});
  EXPECT_TRUE(form(1));
  EXPECT_EQ(vt.beeps(), 2);
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(count(), 1);
}

TEST_F(FormEngine, DuplicateKeyShowsTheErrorAndReturnsToTheFirstField) {
  account(5, "Phone");
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  type("5");
  // Account 5 already exists, so the store fails. The form stays open with the message on row 3
  // and the cursor back on row 5, and no second record is added.
  keys({K_CTRL_ENTER});
  EXPECT_FALSE(form(1));
  EXPECT_EQ(vt.cursor_row(), 5);
  EXPECT_EQ(vt.text_at(3, 25, 30), "    CREATES DUPLICATE KEY     ");
  EXPECT_EQ(count(), 1);
}

TEST_F(FormEngine, MessageLineFollowsTheRequest) {
  account(5, "Phone");
  // Loads the record just added, so the change form opens on it.
  s->ACCOUNTS.get(s->ACCOUNTS.pointer());
  EXPECT_FALSE(form(2));
  EXPECT_EQ(vt.text_at(3, 25, 30), "    Record will be Changed    ");
}

TEST_F(FormEngine, DeleteAsksForEnterAndBeepsOtherwise) {
  account(5, "Phone");
  account(6, "Rent");
  s->ACCOUNTS.get(s->ACCOUNTS.pointer());
  // At the delete prompt 'y' beeps and only Enter deletes, here account 6, the last one added; no
  // field is edited first.
  keys({'y', K_ENTER});
  EXPECT_TRUE(form(3));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(checked.empty());  // no field was edited or checked

  // Loads the first remaining record, so the second delete has a record to act on; Esc then leaves
  // it in place with ACTION_CODE still 3.
  s->ACCOUNTS.set();
  s->ACCOUNTS.next();
  keys({K_ESC});
  EXPECT_TRUE(form(3));
  EXPECT_EQ(s->ACTION_CODE, 3);
  EXPECT_EQ(count(), 1);
}

}  // namespace
