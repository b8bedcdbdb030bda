// The bill lists through the virtual terminal: the texts and columns of MAT and MATACCORD, the
// "Z" / "ZZ" locator cases of MAT, MATACCORD ending on the highest account without ever showing a
// receipt and its "Find Account" locator, F4 opening the account list for upkeep, EACCTS counting
// only the bills paid inside the period (bounds included) and keeping its count and total through
// changes, deletes and adds, and VIEWCHK listing exactly a check's bills and storing nothing.
#include <gtest/gtest.h>

#include "bills/bill_lists.h"
#include "bills_fixture.h"

namespace {

// Window-relative row of the first list row in MAT, MATACCORD and EACCTS; CheckView moves it to 13
// because the check's header fills the rows above.
constexpr int kFirstRow = 8;

// The geometry fields describe the window the helpers read from, and subclasses overwrite them in
// SetUp so that pos, bar and in_win read the right window. Rows and columns are 1-based within the
// centred window; at() subtracts one from each.
class BillLists : public BillsTest {
 protected:
  // MAT and MATACCORD: 23 x 80; EACCTS: 24 x 75; VIEWCHK: 25 x 80.
  int height = 23, width = 80, rows = 13, first_row = kFirstRow;
  std::string in_win(int row, int col, int len) const { return at(height, width, row, col, len); }

  // The POs of the rows shown (the tests give every bill its own PO) and the bar's row.
  std::vector<std::string> pos(int col) const {
    // Fifteen characters are read at the given column of each row, and blank rows are skipped. The
    // result therefore has one entry per filled row, so its size counts the bills shown, not the
    // rows.
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) {
      std::string t = trim(in_win(first_row + r, col, 15));
      if (!t.empty()) out.push_back(t);
    }
    return out;
  }
  int bar() const {
    Area a = Area::centred(height, width);
    // The reverse attribute is checked at window column 3 of each row (a.left + 2 is column 3 once
    // at()'s minus one is undone). The result is the 1-based row of the first highlighted line, or
    // 0 if none is highlighted.
    for (int r = 0; r < rows; ++r)
      if (vt.attr_at(a.top + first_row + r - 1, a.left + 2) & attr::reverse) return r + 1;
    return 0;
  }
  bool browse(void (*proc)(Session&)) {
    // Every browse runs with ACTION_CODE 2. The account-list test instead sets 4 itself, so the
    // list runs as a look-up. The tests expect true only where the list is left (by Esc, or with
    // nothing to list) and false where they read the list as it stands.
    s->ACTION_CODE = 2;
    return run(proc);
  }
};

TEST_F(BillLists, AllBillsColumnsAndTexts) {
  // Account 1 has a description, but BOLT's account 9 has no record, so its account column stays
  // blank. The receipt sorts first by vendor ("AAA"), yet it must not appear: row 10 is checked to
  // be empty.
  add_account("E", 1, "Rent");
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(123456), .paid = date_of(3, 4, 2026),
            .seq = 3, .po = "PO-1", .date = date_of(3, 1, 2026)});
  add_bill({.vendor = "BOLT", .account = 9, .amount = cents(5), .po = "PO-2",
            .date = date_of(3, 2, 2026)});
  add_bill({.vendor = "AAA", .account = 1, .amount = cents(7), .po = "RECEIPT", .type = "R"});
  EXPECT_FALSE(browse(MAT));
  EXPECT_EQ(in_win(2, 37, 9), "ALL BILLS");
  EXPECT_EQ(in_win(3, 3, 14), "Find to Vendor");
  struct Text {
    int row, col;
    const char* text;
  };
  for (const Text& t : {Text{5, 25, "EXPENSE"}, Text{5, 42, "BILL"}, Text{5, 49, "PAID/"},
                        Text{5, 59, "YOUR"}, Text{6, 8, "VENDOR"}, Text{6, 25, "ACCOUNT"},
                        Text{6, 42, "DATE"}, Text{6, 49, "OPEN"}, Text{6, 59, "PO NO."},
                        Text{6, 72, "AMOUNT"}})
    EXPECT_EQ(in_win(t.row, t.col, static_cast<int>(strlen(t.text))), t.text) << t.text;
  for (const char* legend : {"INS-Add", "ENTER-Edit", "F2-Print Report",
                             "F4-View in account order", "ESC-Return"})
    EXPECT_NE(in_win(22, 1, 80).find(legend), std::string::npos) << legend;
  // The amount of 123456 cents is shown as 1,234.56 with a thousands separator. The date is the
  // invoice date from .date, and "P" marks a bill with a paid date.
  EXPECT_EQ(in_win(8, 3, 77),
            "ACME            Rent                 03/01/26   P  PO-1             1,234.56 ");
  // BOLT has no paid date, so its status is "O". The account description is blank because account
  // 9 was never added.
  EXPECT_EQ(in_win(9, 3, 77),
            "BOLT                                 03/02/26   O  PO-2                 0.05 ");
  EXPECT_EQ(trim(in_win(10, 2, 78)), "");
  EXPECT_EQ(bar(), 1);

  // F4: the same bills by account, the columns shifted.
  keys({K_F4});
  // The account-order view keeps the same title, but its columns move one place compared with the
  // vendor order, and its F2 and F4 legends read differently.
  EXPECT_FALSE(browse(MAT));
  EXPECT_EQ(in_win(2, 37, 9), "ALL BILLS");
  EXPECT_EQ(in_win(3, 3, 12), "Find Account");
  for (const Text& t : {Text{5, 24, "EXPENSE"}, Text{6, 7, "VENDOR"}, Text{6, 24, "ACCOUNT"},
                        Text{5, 60, "YOUR"}, Text{6, 60, "PO NO."}, Text{6, 73, "AMOUNT"}})
    EXPECT_EQ(in_win(t.row, t.col, static_cast<int>(strlen(t.text))), t.text) << t.text;
  for (const char* legend :
       {"INS-Add", "ENTER-Edit", "F2-Print report", "F4-View account list", "ESC-Return"})
    EXPECT_NE(in_win(22, 1, 80).find(legend), std::string::npos) << legend;
  EXPECT_EQ(in_win(8, 2, 78),
            "ACME            Rent                  03/01/26   P   PO-1             1,234.56");
  EXPECT_EQ(trim(in_win(9, 2, 15)), "BOLT");

  // Esc from the account order comes back to the vendor order; Esc again leaves.
  keys({K_F4, K_ESC, K_ESC});
  // The three keys are queued before the run: F4 enters the account order, the first Esc returns
  // to the vendor order, and the second Esc leaves, so run returns true.
  EXPECT_TRUE(browse(MAT));
}

TEST_F(BillLists, AllBillsLocatorZAndZZ) {
  // There are 20 ACME and 15 ZENITH bills, and a page holds 13 rows. Within a vendor the bills
  // appear in the order they were added (Z1 before Z10 on screen), not in PO string order.
  for (int i = 1; i <= 20; ++i) add_bill({.vendor = "ACME", .po = "A" + std::to_string(i)});
  for (int i = 1; i <= 15; ++i) add_bill({.vendor = "ZENITH", .po = "Z" + std::to_string(i)});
  // The receipt's vendor "ZZZ" sorts above "ZZ". The "ZZ" case shows that the locator skips it and
  // falls back to the last real bill. That is Z15, and a full last page then runs from Z3 to Z15,
  // with the bar on row 13.
  add_bill({.vendor = "ZZZ", .po = "RECEIPT", .type = "R"});
  struct Case {
    const char* typed;
    const char* top;
    const char* bottom;
    int bar;
  };
  const Case cases[] = {
      {"Z", "Z1", "Z13", 1},    // the first bill of the second vendor is the top row
      {"ZZ", "Z3", "Z15", 13},  // above every vendor: the last page, never the receipt
      {"zz", "Z3", "Z15", 13},  // lower case sorts above upper case
      {"AC", "A1", "A13", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The typed characters reach the locator field once the list reads keys. The field is 15 wide
    // at row 3, column 18, and it keeps lower case as typed.
    type(c.typed);
    EXPECT_FALSE(browse(MAT));
    std::vector<std::string> page = pos(54);
    ASSERT_EQ(page.size(), 13u);
    EXPECT_EQ(page.front(), c.top);
    EXPECT_EQ(page.back(), c.bottom);
    EXPECT_EQ(bar(), c.bar);
    EXPECT_EQ(in_win(3, 18, 15), format_text(c.typed, 15));
  }
}

TEST_F(BillLists, ByAccountEndsOnTheHighestBillNeverAReceipt) {
  // There are 40 bills: each of accounts 1 to 20 has one from ZED and one from ACME. In account
  // order ACME comes first within an account, so the highest bill is ZED's on account 20.
  for (int acc = 1; acc <= 20; ++acc) {
    add_bill({.vendor = "ZED", .account = static_cast<int16_t>(acc), .po = "Z" + std::to_string(acc)});
    add_bill({.vendor = "ACME", .account = static_cast<int16_t>(acc), .po = "A" + std::to_string(acc)});
  }
  // Both receipts carry accounts above every bill (999 and 30). A locator of "999" or "25" would
  // land on them if receipts were not skipped, and each must still end on Z20.
  add_bill({.vendor = "AAA", .account = 999, .po = "RECEIPT", .type = "R"});
  add_bill({.vendor = "AAA", .account = 30, .po = "RECEIPT2", .type = "R"});
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
  };
  // Fifty downs are more than the 40 bills, so the bar has to stop at the last bill instead of
  // moving past it. The paging case uses 4 PgDn and then 13 downs to reach the same place.
  std::vector<KeyCode> downs(50, K_DOWN);
  const Case cases[] = {
      {"Ctrl-PgDn", {K_CTRL_PGDN}},
      {"scrolling down", downs},
      {"paging down", {K_PGDN, K_PGDN, K_PGDN, K_PGDN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN,
                       K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_DOWN}},
      {"locator 999", {'9', '9', '9'}},
      {"locator 25", {'2', '5'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode k : c.keys) vt.push_key(k);
    EXPECT_FALSE(browse(MATACCORD));
    // In account order the PO column is 55, one to the right of its place in vendor order.
    std::vector<std::string> page = pos(55);
    ASSERT_EQ(page.size(), 13u);
    EXPECT_EQ(page.back(), "Z20");  // account 20, the higher vendor last
    EXPECT_EQ(bar(), 13);
  }
}

TEST_F(BillLists, ByAccountLocatorFindsTheFirstBillOfTheAccountOrAbove) {
  struct Case {
    const char* name;
    std::vector<int> accounts;
    const char* typed;
    const char* barred;
  };
  const Case cases[] = {
      {"account 5 has bills", {1, 3, 5, 7}, "5", "A5"},
      {"the next account up", {1, 3, 7, 9}, "5", "A7"},
      {"three digits", {1, 3, 120, 300}, "120", "A120"},
      {"leading zero", {1, 3, 5, 7}, "05", "A5"},
      {"a fourth character empties the locator, no search", {1, 3, 5, 7}, "5000", "A1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // fresh() is called for each case so that the accounts of one case do not mix with those of
    // the next.
    fresh();
    // Each account gets eight bills. ACME's first bill has PO "A<acc>" and all the others "x<acc>"
    // or "x<acc>.i". For example, account 5 gives A5, x5.1, x5.2, x5.3, then ZED's x5 and x5.1 to
    // x5.3, so a barred "A5" means the first bill of that account.
    for (int acc : c.accounts)
      for (const char* v : {"ACME", "ZED"})
        for (int i = 0; i < 4; ++i)
          add_bill({.vendor = v, .account = static_cast<int16_t>(acc),
                    .po = std::string(v[0] == 'A' && i == 0 ? "A" : "x") + std::to_string(acc) +
                          (i == 0 ? "" : "." + std::to_string(i))});
    type(c.typed);
    EXPECT_FALSE(browse(MATACCORD));
    ASSERT_GT(bar(), 0);
    // bar() is 1-based, hence the minus one. This indexing also relies on no blank row above the
    // bar, since pos drops blank rows.
    EXPECT_EQ(pos(55)[bar() - 1], c.barred);
  }
}

TEST_F(BillLists, ByAccountF4OpensTheAccountListForUpkeep) {
  add_account("E", 1, "Rent");
  // The income account "Sales" shares number 1 with the expense account "Rent". The expected
  // screen shows only Rent, so the list opened from a bill shows expense accounts only.
  add_account("R", 1, "Sales", "INCOME");
  add_bill({.vendor = "ACME", .account = 1, .po = "P"});
  // Even when the bill list runs as a look-up, Enter in the account list opens the account form.
  std::vector<std::string> seen;
  // A screen is captured each time a key is read. seen[1] is the screen when Enter was read, which
  // is the account list that F4 opened; after Enter the account form is left on screen.
  vt.on_read([&](KeyCode) { seen.push_back(screen()); });
  keys({K_F4, K_ENTER});
  s->ACTION_CODE = 4;
  EXPECT_FALSE(run(MATACCORD));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1].find("ACCOUNT NUMBERS"), std::string::npos);
  EXPECT_NE(seen[1].find("Rent"), std::string::npos);
  EXPECT_EQ(seen[1].find("Sales"), std::string::npos);
  EXPECT_NE(screen().find("UPDATE ACCOUNT NUMBERS"), std::string::npos);
}

class BillsForAccount : public BillLists {
 protected:
  void SetUp() override {
    BillLists::SetUp();
    // first_row stays 8, but this window is 24 x 75 with 11 list rows, and the totals sit on row
    // 20.
    height = 24, width = 75, rows = 11;
  }
  bool eaccts(Date from, Date to, int16_t account = 4) {
    s->START_DATE = from;
    s->END_DATE = to;
    // The bill buffer is cleared first, so only the type and account set here choose what is
    // listed. The period bounds travel in START_DATE and END_DATE.
    s->TRANSACT.clear();
    s->EXP.TYPE = "E";
    s->EXP.ACCOUNT = account;
    s->ACTION_CODE = 2;
    return run(EACCTS);
  }
  // The count is right-aligned in six columns, for example "     2" for two bills.
  std::string count() const { return in_win(20, 34, 6); }
  std::string total() const { return strip(in_win(20, 56, 14)); }
  // The sum of the amounts listed (column 64), as shown.
  Money listed_total() const {
    // Only the visible rows are summed. This matches the shown total only while every listed bill
    // fits in the 11 rows.
    Money sum;
    for (int r = 0; r < rows; ++r) {
      std::string t = trim(in_win(first_row + r, 64, 9));
      if (!t.empty()) sum += *Money::parse(t);
    }
    return sum;
  }
};

TEST_F(BillsForAccount, CountsOnlyBillsPaidInsideThePeriod) {
  add_account("E", 4, "Postage");
  // IN-FIRST is paid on the first day of the period and IN-LAST on the last, so both bounds count.
  // AFTER and BEFORE fall one day outside. UNPAID has date 0, OTHER is on account 5, and RECEIPT
  // is type R. That leaves 100 + 200 cents, shown as "3.00".
  add_bill({.vendor = "IN-FIRST", .account = 4, .amount = cents(100), .paid = date_of(1, 1, 1990),
            .seq = 1, .po = "P1", .date = date_of(12, 15, 1989)});
  add_bill({.vendor = "IN-LAST", .account = 4, .amount = cents(200), .paid = date_of(1, 31, 1990),
            .seq = 2, .po = "P2"});
  add_bill({.vendor = "AFTER", .account = 4, .amount = cents(400), .paid = date_of(2, 1, 1990),
            .seq = 3, .po = "P3"});
  add_bill({.vendor = "BEFORE", .account = 4, .amount = cents(800), .paid = date_of(12, 31, 1989),
            .seq = 4, .po = "P4"});
  add_bill({.vendor = "UNPAID", .account = 4, .amount = cents(1600), .po = "P5"});
  add_bill({.vendor = "OTHER", .account = 5, .amount = cents(3200), .paid = date_of(1, 15, 1990),
            .seq = 5, .po = "P6"});
  add_bill({.vendor = "RECEIPT", .account = 4, .amount = cents(6400), .paid = date_of(1, 15, 1990),
            .seq = 6, .po = "P7", .type = "R"});
  EXPECT_FALSE(eaccts(date_of(1, 1, 1990), date_of(1, 31, 1990)));
  EXPECT_EQ(pos(25), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(count(), "     2");
  EXPECT_EQ(total(), "3.00");
  EXPECT_EQ(listed_total(), cents(300));
  EXPECT_EQ(in_win(2, 19, 17), "BILLS FOR ACCOUNT");
  EXPECT_EQ(in_win(2, 39, 20), format_text("Postage", 20));
  EXPECT_EQ(in_win(3, 26, 26), "From 01/01/90  To 01/31/90");
  // Each row shows the invoice date, the paid date, the PO in 15 columns, the vendor in 15
  // columns, and then the account number.
  EXPECT_EQ(in_win(8, 6, 58), "12/15/89  01/01/90 " + format_text("P1", 15) + " " +
                                  format_text("IN-FIRST", 15) + "    4   ");
  EXPECT_EQ(in_win(8, 64, 9), "     1.00");
  EXPECT_EQ(in_win(20, 11, 21), "Total number of items");
  EXPECT_EQ(in_win(20, 42, 12), "Total amount");
  EXPECT_NE(in_win(22, 1, 75).find("ENTER - View details"), std::string::npos);
  EXPECT_NE(in_win(22, 1, 75).find("ESC - Return"), std::string::npos);

  // No bill of the account paid in the period: the list returns at once, no form.
  EXPECT_TRUE(eaccts(date_of(3, 1, 1990), date_of(3, 31, 1990)));
  // stored() returns only type E. Seven entries were added and one of them is a receipt, so 6
  // means the list added nothing.
  EXPECT_EQ(stored().size(), 6u);
}

TEST_F(BillsForAccount, CountAndTotalFollowChangesDeletesAndAdds) {
  add_account("E", 4, "Postage");
  add_account("E", 5, "Freight");
  // None of the three bills is paid, so their paid date is 0. They are listed only because this
  // period starts at day 0. The starting totals are 1 + 2 + 4 = 7.00.
  add_bill({.vendor = "A", .account = 4, .amount = cents(100), .po = "PA"});
  add_bill({.vendor = "B", .account = 4, .amount = cents(200), .po = "PB"});
  add_bill({.vendor = "C", .account = 4, .amount = cents(400), .po = "PC"});
  // Snapshots of (count, total, listed total) whenever the list waits for a key.
  struct Shot {
    std::string count, total;
    Money listed;
  };
  std::vector<Shot> shots;
  Area a = Area::centred(24, 75);
  vt.on_read([&](KeyCode) {
    // A snapshot is taken only while the list's total line is on screen and no bill form is open,
    // so readings taken inside a form are left out.
    if (trim(vt.text_at(a.top + 19, a.left + 10, 21)) == "Total number of items" &&
        find_row("BILL RECORD") == 0)
      shots.push_back({count(), total(), listed_total()});
  });
  // A: amount 1.00 -> 10.00
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  type("10");
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  // B: to account 5, out of the list
  keys({K_DOWN, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  type("5");
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  // the bottom row deleted
  keys({K_CTRL_PGDN, K_DEL, K_ENTER});
  // a new unpaid bill of 8.00 (the period starts at day 0, so it is listed)
  keys({K_INS});
  type("NEW");
  keys({K_ENTER, K_ENTER, K_ENTER});
  type("8");
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  EXPECT_FALSE(eaccts(0, date_of(1, 31, 1990)));
  ASSERT_FALSE(shots.empty());
  std::vector<std::string> totals;
  for (const Shot& sh : shots) {
    // Each snapshot's shown total must equal the sum of the amounts listed with it.
    EXPECT_EQ(*Money::parse(sh.total), sh.listed) << sh.total;
    // Consecutive equal readings are merged. The trace is then 3/7.00, then A raised to 10.00
    // giving 16.00, then B moved to account 5 giving 2/14.00, then C's 4.00 deleted giving
    // 1/10.00.
    if (totals.empty() || totals.back() != sh.count + "/" + sh.total)
      totals.push_back(sh.count + "/" + sh.total);
  }
  EXPECT_EQ(totals, (std::vector<std::string>{"     3/7.00", "     3/16.00", "     2/14.00",
                                              "     1/10.00"}));
  // The add is the last thing done: the screen as the form closed.
  EXPECT_EQ(count(), "     2");
  EXPECT_EQ(total(), "18.00");
  EXPECT_EQ(listed_total(), cents(1800));

  // Within a period that starts after day 0 a new (unpaid) bill is not listed: totals stay.
  fresh();
  add_account("E", 4, "Postage");
  add_bill({.vendor = "PAID", .account = 4, .amount = cents(500), .paid = date_of(1, 5, 1990),
            .seq = 1, .po = "PP"});
  keys({K_INS});
  type("NEW");
  keys({K_ENTER, K_ENTER, K_ENTER});
  type("8");
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  EXPECT_FALSE(eaccts(date_of(1, 1, 1990), date_of(1, 31, 1990)));
  // Two bills are stored, PAID and NEW. NEW was stored but is not listed, because its paid date of
  // 0 lies before 1 January 1990.
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(count(), "     1");
  EXPECT_EQ(total(), "5.00");
  EXPECT_EQ(pos(25), (std::vector<std::string>{"PP"}));
}

class CheckView : public BillLists {
 protected:
  void SetUp() override {
    BillLists::SetUp();
    height = 25, width = 80, rows = 10, first_row = 13;
    add_account("E", 1, "Supplies");
    s->BANKACC.clear();
    s->BAN.BANK = "FIRST";
    s->BAN.CHECK = 1042;
    s->BAN.DATE = date_of(3, 4, 2026);
    s->BAN.TOWHOM = "Acme Hardware";
    // The stored check amount is negative, and the header shows it as "70.00".
    s->BAN.AMOUNT = cents(-7000);
    s->BAN.REASON = "March supplies";
    s->BAN.STATEMENT = date_of(3, 31, 2026);
    s->BAN.TYPE = "E";
    // add_bill gives paid bills check 1000 + seq, for example 1007, not 1042. So the bills this
    // list shows are not picked by check number; they share SEQ_NO 7 with the check.
    s->BAN.SEQ_NO = 7;
    s->BANKACC.add();
    // An ASSERT in SetUp ends only SetUp, but it still marks the test as failed if the check could
    // not be written.
    ASSERT_EQ(s->BANKACC.error(), 0);
  }
  bool viewchk() {
    s->ACTION_CODE = 2;
    return run(VIEWCHK);
  }
};

TEST_F(CheckView, ListsExactlyTheChecksBillsAndStoresNothing) {
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(1000), .paid = date_of(3, 4, 2026),
            .seq = 7, .po = "P1", .date = date_of(2, 1, 2026)});
  // This bill is paid by sequence 8, another check, and must be left out. The account 2 bill
  // shares sequence 7 and is listed even though account 2 has no record. The seq 7 receipt is left
  // out.
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(2000), .paid = date_of(3, 4, 2026),
            .seq = 8, .po = "OTHER CHECK"});
  add_bill({.vendor = "ACME", .account = 2, .amount = cents(2000), .paid = date_of(3, 4, 2026),
            .seq = 7, .po = "P2"});
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(4000), .paid = date_of(3, 4, 2026),
            .seq = 7, .po = "P3"});
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(1), .paid = date_of(3, 4, 2026),
            .seq = 7, .po = "A DEPOSIT", .type = "R"});
  EXPECT_FALSE(viewchk());
  // In this window the PO column is 61, and the list starts at row 13.
  EXPECT_EQ(pos(61), (std::vector<std::string>{"P1", "P2", "P3"}));
  EXPECT_EQ(in_win(2, 28, 26), "VIEW ITEMS PAID WITH CHECK");
  EXPECT_EQ(in_win(5, 5, 15), "Bank FIRST     ");
  EXPECT_EQ(in_win(5, 30, 14), "Check No: 1042");
  EXPECT_EQ(in_win(5, 62, 13), "Date 03/04/26");
  EXPECT_EQ(in_win(6, 5, 22), "To Whom: Acme Hardware");
  EXPECT_EQ(in_win(6, 60, 20), "Amount:        70.00");
  EXPECT_EQ(in_win(7, 5, 22), "Reason: March supplies");
  EXPECT_EQ(in_win(8, 54, 24), "Statement date: 03/31/26");
  EXPECT_EQ(in_win(10, 6, 18), "VENDOR'S   INVOICE");
  EXPECT_EQ(in_win(11, 6, 7), "INVOICE");
  EXPECT_EQ(in_win(13, 20, 8), "02/01/26");
  EXPECT_EQ(in_win(13, 29, 20), format_text("Supplies", 20));
  EXPECT_EQ(in_win(13, 50, 9), "    10.00");
  EXPECT_EQ(trim(in_win(14, 29, 20)), "");  // account 2 does not exist
  EXPECT_NE(in_win(24, 1, 80).find("ENTER - View expenditure detail"), std::string::npos);
  EXPECT_NE(in_win(24, 1, 80).find("ESC - Return"), std::string::npos);

  // Enter shows a bill read-only; Del and Ins open the form but nothing can be stored.
  std::string form_screen;
  vt.on_read([&](KeyCode) {
    if (find_row("BILL RECORD") != 0) form_screen = screen();
  });
  // Enter shows P1 and Ctrl-Esc leaves it. Del opens the form and is abandoned the same way. Ins
  // with "NEW" is tried with Ctrl-Enter, and the final Esc leaves the list.
  keys({K_ENTER, K_ENTER, K_CTRL_ESC, K_DEL, K_ENTER, K_ENTER, K_CTRL_ESC, K_INS});
  type("NEW");
  keys({K_ENTER, K_CTRL_ENTER, K_ENTER, K_CTRL_ESC, K_ESC});
  EXPECT_TRUE(viewchk());
  EXPECT_NE(form_screen.find("POSTED - CANNOT UPDATE"), std::string::npos);
  // There are still four type E bills, so nothing was deleted or added.
  EXPECT_EQ(stored().size(), 4u);
}

TEST_F(CheckView, ACheckThatPaidNoBillOpensAFormThatCannotStore) {
  // The only bill is unpaid and carries sequence 8, so no bill shares the check's sequence 7. Even
  // so, the form shown must refuse to store anything, and the count stays at one.
  add_bill({.vendor = "ACME", .account = 1, .amount = cents(1000), .seq = 8, .po = "P8"});
  std::string form_screen;
  vt.on_read([&](KeyCode) {
    if (find_row("BILL RECORD") != 0) form_screen = screen();
  });
  keys({K_ENTER, K_CTRL_ENTER, K_ENTER, K_CTRL_ESC});
  EXPECT_TRUE(viewchk());
  EXPECT_NE(form_screen.find("POSTED - CANNOT UPDATE"), std::string::npos);
  EXPECT_EQ(stored().size(), 1u);
}

}  // namespace
