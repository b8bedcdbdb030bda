// The account list and look-up, the account form, numbering and the account-type look-up: the
// proposed numbers of both series, the duplicate checks of the form and of the file, the
// locator at and past the end of a series, a loan account always going through the "LTRANS"
// types, and the screens' texts.
#include <gtest/gtest.h>

#include "accounts_fixture.h"

namespace {

using Accounts_ = AccountsTest;

TEST_F(Accounts_, NumberingProposesTheHighestOfTheSeriesPlusOne) {
  struct Case {
    const char* name;
    std::vector<int16_t> expense, receipt;
    const char* type;
    int16_t proposed;
  };
  const Case cases[] = {
      {"first expense account", {}, {}, "E", 1},
      {"gaps are not reused", {1, 2, 7}, {}, "E", 8},
      {"receipts do not count for expenses", {1, 2, 7}, {40}, "E", 8},
      {"expenses do not count for receipts", {1, 2, 7}, {}, "R", 1},
      {"receipt series", {1, 2, 7}, {3, 9}, "R", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (int16_t n : c.expense) add_account("E", n, "E" + std::to_string(n));
    for (int16_t n : c.receipt) add_account("R", n, "R" + std::to_string(n), "Sales", "INCOME");
    s->ACCOUNTS.clear();
    s->ACC.TYPE = c.type;
    s->ACC.TRANS = "LOAN";
    s->ACC.DESCRIPTION = "left over";
    s->ACTION_CODE = 1;
    UPDACCSETUP(*s);
    EXPECT_EQ(s->ACC.ACCOUNT, c.proposed);
    EXPECT_EQ(s->ACC.TYPE, c.type);
    EXPECT_EQ(s->ACC.TRANS, "LOAN");
    EXPECT_EQ(s->ACC.DESCRIPTION, "");
    EXPECT_EQ(s->ACCOUNTS.pointer(), 0);  // the form adds a new record
    EXPECT_EQ(s->FL2.CODE, std::string(c.type) == "E" ? "ETRANS" : "RTRANS");
  }
  // A change keeps the account's own number.
  has_account("E", 2);
  s->ACTION_CODE = 2;
  UPDACCSETUP(*s);
  EXPECT_EQ(s->ACC.ACCOUNT, 2);
  EXPECT_EQ(s->ACC.DESCRIPTION, "E2");
}

// Highest plus one would be 1000 once 999 is taken, a number the three-digit field cannot show
// or take: the first gap of the series is proposed instead, and 0 when there is none.
TEST_F(Accounts_, NumberingPast999TakesTheFirstGapOfTheSeries) {
  struct Case {
    const char* name;
    std::vector<int16_t> expense;
    int16_t proposed;
  };
  const Case cases[] = {
      {"999 taken", {999}, 1},
      {"gap after the first ones", {1, 2, 3, 5, 999}, 4},
      {"only the top free", {}, 0},  // filled below: 1..998 and 999
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    add_account("R", 1, "Sales", "Sales", "INCOME");  // the other series has no say
    {
      Transaction tx(s->db);
      if (c.expense.empty())
        for (int16_t n = 1; n <= 999; ++n) add_account("E", n, "E" + std::to_string(n));
      for (int16_t n : c.expense) add_account("E", n, "E" + std::to_string(n));
      tx.commit();
    }
    s->ACCOUNTS.clear();
    s->ACC.TYPE = "E";
    s->ACTION_CODE = 1;
    UPDACCSETUP(*s);
    EXPECT_EQ(s->ACC.ACCOUNT, c.proposed);
    EXPECT_EQ(s->ACC.TYPE, "E");
    EXPECT_EQ(s->ACCOUNTS.pointer(), 0);
  }
}

TEST_F(Accounts_, NumberZeroIsRefusedOnTheForm) {
  add_account("E", 999, "Miscellaneous");
  keys({K_INS});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(at(form, 6, 22, 4), "1   ");  // being edited; not 1000

  keys({K_INS});
  type("0");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(at(form, 3, 14, 30), "   NUMBER MUST BE 1 TO 999    ");
  EXPECT_TRUE(cursor_at(form, 6, 22));
  EXPECT_FALSE(has_account("E", 0));
}

TEST_F(Accounts_, RenumberingAnAccountWithBillsIsRefusedWithoutOneAllowed) {
  add_account("E", 4, "Phone");
  add_transaction("E", 4, "TELCO");
  add_transaction("R", 5, "CLIENT");  // receipt account 5: another series
  keys({K_ENTER});  // change Phone
  type("5");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(at(form, 3, 14, 30), "   IN USE - CANNOT RENUMBER   ");
  EXPECT_TRUE(cursor_at(form, 6, 22));
  EXPECT_TRUE(has_account("E", 4));

  add_account("E", 7, "Rent");  // no bills: may take a new number
  keys({K_DOWN, K_ENTER});
  type("8");
  keys({K_CTRL_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_TRUE(has_account("E", 8));
  EXPECT_FALSE(has_account("E", 7));
}

TEST_F(Accounts_, InsProposesTheNextNumberAndStoresTheAccountWithItsType) {
  for (int16_t n : {1, 2, 7}) add_account("E", n, "Account " + std::to_string(n));
  keys({K_INS, K_ENTER});
  type("Postage");
  keys({K_ENTER});
  type("Op Exp");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));  // the cursor is on Tax Deductible
  EXPECT_EQ(at(form, 2, 18, 22), "UPDATE ACCOUNT NUMBERS");
  EXPECT_EQ(at(form, 3, 14, 30), "     Record will be Added     ");
  EXPECT_EQ(at(form, 6, 6, 15), "Account No.   :");
  EXPECT_EQ(at(form, 12, 6, 15), "Tax Deductible:");
  EXPECT_EQ(at(form, 6, 22, 3), "  8");
  EXPECT_EQ(at(form, 10, 22, 10), "Op Exp    ");
  EXPECT_EQ(at(form, 10, 34, 15), "Operating Exp  ");
  EXPECT_TRUE(cursor_at(form, 12, 22));

  keys({K_INS, K_ENTER});
  type("Postage");
  keys({K_ENTER});
  type("Op Exp");
  keys({K_ENTER});
  type("Y");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));  // back in the list, at the new account
  EXPECT_EQ(bar_row(), "Postage");
  EXPECT_EQ(at(list, 8 + 3, 30, 3), "  8");
  ASSERT_TRUE(has_account("E", 8));
  EXPECT_EQ(s->ACC.DESCRIPTION, "Postage");
  EXPECT_EQ(s->ACC.TRANS_EXT, "Op Exp");
  EXPECT_EQ(s->ACC.TRANS, "EXPENSE");
  EXPECT_EQ(s->ACC.ACCDESCR, "Operating Exp");
  EXPECT_EQ(s->ACC.DBCR, "DR");
  EXPECT_EQ(s->ACC.TAX_DED, "Y");
}

TEST_F(Accounts_, SameNumberInTheOtherSeriesIsAllowedButNotTwiceInOne) {
  add_account("E", 5, "Rent");
  // An empty receipt list opens the form at once; receipt 5 beside expense 5 is stored.
  type("5");
  keys({K_ENTER});
  type("Fees");
  keys({K_ENTER});
  type("Sales");
  keys({K_ENTER});
  type("N");
  keys({K_ENTER, K_ESC});
  EXPECT_TRUE(browse("R"));
  ASSERT_TRUE(has_account("R", 5));
  EXPECT_EQ(s->ACC.DESCRIPTION, "Fees");
  EXPECT_EQ(s->ACC.TRANS, "INCOME");

  keys({K_INS});
  type("5");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(at(form, 3, 14, 30), "   CREATES DUPLICATE ENTRY    ");
  EXPECT_TRUE(cursor_at(form, 6, 22));

  // Changing an account to its own number is no duplicate.
  keys({K_CTRL_ENTER, K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_TRUE(cursor_at(form, 8, 22));
}

TEST_F(Accounts_, DuplicateRefusedByTheFileOnStoreReturnsToTheNumber) {
  add_account("E", 1, "Rent");
  bool added = false;
  // Another account 2 appears after the number was checked, just before the store.
  vt.on_read([&](KeyCode) {
    if (added || !cursor_at(form, 12, 22)) return;
    Accounts held = s->ACC;
    add_account("E", 2, "Taxi");
    s->ACCOUNTS.clear();
    s->ACC = held;
    added = true;
  });
  keys({K_INS, K_ENTER});
  type("Travel");
  keys({K_ENTER});
  type("Op Exp");
  keys({K_ENTER});
  type("Y");
  keys({K_ENTER});
  EXPECT_FALSE(browse("E"));
  EXPECT_TRUE(added);
  EXPECT_EQ(at(form, 3, 14, 30), "    CREATES DUPLICATE KEY     ");
  EXPECT_TRUE(cursor_at(form, 6, 22));
  ASSERT_TRUE(has_account("E", 2));
  EXPECT_EQ(s->ACC.DESCRIPTION, "Taxi");
}

TEST_F(Accounts_, EmptyListWhoseFormIsLeftCloses) {
  keys({K_ESC});
  EXPECT_TRUE(browse("E"));
  EXPECT_EQ(s->ACTION_CODE, 2);
  EXPECT_FALSE(has_account("E", 1));
}

class AccountLocator : public AccountsTest {
 protected:
  void SetUp() override {
    AccountsTest::SetUp();
    add_account("E", 1, "Advertising");
    add_account("E", 2, "Rent");
    add_account("E", 3, "Supplies");
    add_account("R", 1, "Interest", "Interest", "INCOME");
    add_account("R", 2, "Sales", "Sales", "INCOME");
  }
};

TEST_F(AccountLocator, FindsTheFirstDescriptionAtOrAfterTheText) {
  type("R");
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Advertising", "Rent", "Supplies"}));
  EXPECT_EQ(bar_row(), "Rent");
  EXPECT_EQ(at(list, 4, 15, 20), "R                   ");
}

TEST_F(AccountLocator, PastTheLastExpenseAccountThePageIsEmptyAndNoFormOpens) {
  type("Zz");
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(list_rows(), std::vector<std::string>{});
  EXPECT_EQ(find_row("UPDATE ACCOUNT NUMBERS"), 0);
  EXPECT_EQ(at(list, 4, 15, 2), "Zz");

  type("Zz");
  keys({K_ENTER, K_DEL, K_CTRL_PGUP});  // nothing to choose or delete; then the first page
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Advertising", "Rent", "Supplies"}));
  EXPECT_EQ(bar_row(), "Advertising");
  EXPECT_EQ(find_row("DELETE ACCOUNT NUMBER"), 0);
}

TEST_F(AccountLocator, PastTheLastReceiptAccountTheLastOneIsShown) {
  type("Zz");
  EXPECT_FALSE(browse("R"));
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Interest", "Sales"}));
  EXPECT_EQ(bar_row(), "Sales");
}

TEST_F(AccountLocator, TakesTwentyCharactersAndTheTwentyFirstEmptiesIt) {
  type("Supplies and sundrie");
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(at(list, 4, 15, 20), "Supplies and sundrie");
  type("Supplies and sundries");
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(at(list, 4, 15, 20), std::string(20, ' '));
}

TEST_F(AccountLocator, LookUpOpensAtTheCallersAccountAndEnterChoosesIt) {
  keys({K_UP, K_ENTER});
  has_account("E", 3);  // Supplies in the buffer, as the bill form leaves it
  s->ACTION_CODE = 4;
  EXPECT_TRUE(run(ACCLK));
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->ACC.DESCRIPTION, "Rent");
  EXPECT_EQ(s->ACC.ACCOUNT, 2);

  keys({K_ESC});
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "R";
  s->ACTION_CODE = 4;
  EXPECT_TRUE(run(ACCLK));
  EXPECT_EQ(s->ACTION_CODE, 4);
}

TEST_F(AccountLocator, ListTextsAndTheRecurringVariant) {
  EXPECT_FALSE(browse("E"));
  EXPECT_EQ(at(list, 2, 12, 15), "ACCOUNT NUMBERS");
  EXPECT_EQ(at(list, 4, 4, 10), "Find Des.:");
  EXPECT_EQ(at(list, 6, 28, 7), "ACCOUNT");
  EXPECT_EQ(at(list, 7, 5, 11), "DESCRIPTION");
  EXPECT_EQ(at(list, 7, 28, 6), "NUMBER");
  EXPECT_EQ(at(list, 9, 5, 28), "Rent                       2");
  EXPECT_EQ(at(list, 19, 4, 12), "ENTER-Select");
  EXPECT_EQ(at(list, 19, 22, 9), "INS  -Add");
  EXPECT_EQ(at(list, 20, 4, 10), "DEL-Delete");
  EXPECT_EQ(at(list, 20, 22, 10), "ESC-Return");
  EXPECT_EQ(at(list, 21, 4, 17), "Ctrl_ENTER - Edit");

  // Del does nothing in the variant: Esc then leaves the list, not a form.
  keys({K_DEL, K_ESC});
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "R";
  s->TRA.TYPE = "E";
  s->ACTION_CODE = 2;
  EXPECT_TRUE(run(ACCLKRECC));
  EXPECT_EQ(s->TRA.TYPE, "R");
  EXPECT_TRUE(has_account("R", 1));
  keys({K_DOWN});
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "R";
  EXPECT_FALSE(run(ACCLKRECC));
  EXPECT_EQ(at(list, 4, 4, 10), "Find Desc:");
  EXPECT_EQ(list_rows(), (std::vector<std::string>{"Interest", "Sales"}));
  EXPECT_EQ(at(list, 19, 4, 14), "ENTER - Select");
  EXPECT_EQ(at(list, 19, 20, 11), "INS   - Add");
  EXPECT_EQ(at(list, 20, 4, 14), "ESC   - Return");
  EXPECT_EQ(at(list, 20, 20, 17), "Ctrl_ENTER - Edit");
  EXPECT_EQ(find_row("DEL"), 0);
}

TEST_F(Accounts_, ChangingALoanAccountAlwaysGoesThroughTheLoanTypes) {
  add_account("E", 9, "Loan repay", "LPM", "LOAN");
  add_account("E", 1, "Rent");
  std::vector<std::vector<std::string>> looked_up;  // the type rows each time the look-up waits
  vt.on_read([&](KeyCode) {
    if (at(types, 2, 7, 13) == "ACCOUNT TYPES") looked_up.push_back(type_rows());
  });
  // Change; number, description, type (look-up, choose); back up to the type (look-up again);
  // Tax Deductible stores.
  keys({K_CTRL_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_UP, K_ENTER, K_ENTER, K_ENTER, K_ESC});
  EXPECT_TRUE(browse("E"));
  const std::vector<std::string> loan_made{"Loan Pmt Made"};
  EXPECT_EQ(looked_up, (std::vector<std::vector<std::string>>{loan_made, loan_made}));
  ASSERT_TRUE(has_account("E", 9));
  EXPECT_EQ(s->ACC.TRANS_EXT, "LPM");
  EXPECT_EQ(s->ACC.TRANS, "LOAN");
  EXPECT_EQ(s->ACC.ACCDESCR, "Loan Pmt Made");
}

TEST_F(Accounts_, UnknownTypeOffersTheSeriesTypesAndEscKeepsTheCursorOnType) {
  std::vector<std::vector<std::string>> looked_up;
  vt.on_read([&](KeyCode) {
    if (at(types, 2, 7, 13) == "ACCOUNT TYPES") looked_up.push_back(type_rows());
  });
  keys({K_ENTER});
  type("Stock");
  keys({K_ENTER});
  type("Bogus");
  keys({K_ENTER, K_INS, K_DEL, K_CTRL_ENTER, K_ESC});  // the reference list changes nothing
  EXPECT_FALSE(browse("E"));
  ASSERT_EQ(looked_up.size(), 4u);
  EXPECT_EQ(looked_up[0], (std::vector<std::string>{"Materials", "Operating Exp", "Payroll",
                                                    "Taxes & Fees", "Equipment", "Owner Draws"}));
  EXPECT_EQ(looked_up[3], looked_up[0]);
  EXPECT_EQ(find_row("ACCOUNT TYPES"), 0);
  EXPECT_TRUE(cursor_at(form, 10, 22));
  EXPECT_FALSE(has_account("E", 1));
}

TEST_F(Accounts_, TypeLookUpWithNothingForTheSeriesClosesAtOnce) {
  // Without the expense loan type, the loan list holds no type an expense account may take.
  s->FILLIN2.clear();
  s->FL2.CODE = "LTRANS";
  s->FL2.TRANS = "LPM";
  s->FILLIN2.get(FL2_FL2TRANS);
  ASSERT_EQ(s->FILLIN2.error(), 0);
  s->FILLIN2.remove();
  s->ACCOUNTS.clear();
  s->ACC.TYPE = "E";
  s->ACC.TRANS = "LOAN";
  s->ACTION_CODE = 4;
  EXPECT_TRUE(run(ACCTRANSLK));  // no key read
  EXPECT_EQ(s->ACTION_CODE, 4);

  keys({K_DOWN, K_ENTER});
  s->ACC.TYPE = "R";
  s->ACC.TRANS = "INCOME";
  EXPECT_TRUE(run(ACCTRANSLK));
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->FL2.CODE, "RTRANS");
  EXPECT_EQ(s->FL2.TRANS, "Oth Income");
}

}  // namespace
