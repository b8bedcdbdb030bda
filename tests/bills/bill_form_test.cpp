// The bill form AUIMAT through the virtual terminal: its texts and the bill date defaulting to
// today, the vendor look-up (choose, Esc, "MISC"), an account that exists only as a receipt
// account opening the account look-up, EXP:TRANS following a changed account, a paid bill
// refusing change and delete, Ctrl-Enter completing a new bill, and the notes as two lines.
#include <gtest/gtest.h>

#include "bills/bill_form.h"
#include "bills/bill_lists.h"
#include "bills_fixture.h"

namespace {

class BillForm : public BillsTest {
 protected:
  std::string in_form(int row, int col, int len) const { return at(21, 47, row, col, len); }
  Area form = Area::centred(21, 47);
  int cursor_line() const { return vt.cursor_row() - form.top + 1; }

  bool add() {
    s->TRANSACT.clear();
    s->EXP.TYPE = "E";
    s->ACTION_CODE = 1;
    return run(AUIMAT);
  }
  bool open(int64_t ptr, int16_t action) {
    s->TRANSACT.get(ptr);
    EXPECT_EQ(s->TRANSACT.error(), 0);
    s->ACTION_CODE = action;
    return run(AUIMAT);
  }
  // Records whether a screen showing `text` was up while some key was read.
  void watch_for(const std::string& text, bool& seen) {
    vt.on_read([this, text, &seen](KeyCode) {
      if (screen().find(text) != std::string::npos) seen = true;
    });
  }
};

TEST_F(BillForm, NewBillShowsTodayAndItsTexts) {
  EXPECT_FALSE(add());
  EXPECT_EQ(in_form(2, 20, 11), "BILL RECORD");
  EXPECT_EQ(in_form(3, 11, 30), "     Record will be Added     ");
  const char* labels[] = {"Vendor", "Vendor Inv No", "Your PO #", "Amount", "Bill date",
                          "Account", "Notes"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(trim(in_form(5 + i, 6, 14)), labels[i]);
  EXPECT_EQ(in_form(9, 21, 8), "12/12/26");
  EXPECT_EQ(in_form(8, 21, 9), "     0.00");
  EXPECT_EQ(in_form(14, 6, 9), "Paid Date");
  EXPECT_EQ(in_form(15, 6, 8), "Check No");
  EXPECT_EQ(in_form(16, 6, 4), "Bank");
  EXPECT_EQ(in_form(19, 9, 33), " ENTER - Continue    ESC - Abort ");
  EXPECT_EQ(cursor_line(), 5);
  EXPECT_EQ(vt.cursor_col(), form.left + 20);
}

TEST_F(BillForm, BlankVendorOpensTheVendorLookUp) {
  struct Case {
    const char* name;
    std::vector<const char*> vendors;
    std::vector<KeyCode> keys;  // after Enter on the blank vendor field
    const char* vendor;
  };
  const Case cases[] = {
      {"choosing fills the abbreviation", {"ACME", "BOLT"}, {K_DOWN, K_ENTER}, "BOLT"},
      {"Esc leaves the field blank", {"ACME"}, {K_ESC}, ""},
      {"MISC leaves the field blank", {"MISC", "ACME"}, {K_ENTER}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (const char* v : c.vendors) add_fillin("SUPPL", v, "SUPPLIER");
    bool list_seen = false;
    watch_for("VENDORS", list_seen);
    keys({K_ENTER});
    for (KeyCode k : c.keys) vt.push_key(k);
    EXPECT_FALSE(add());
    EXPECT_TRUE(list_seen);
    EXPECT_EQ(s->EXP.SUPPLIER, c.vendor);
    EXPECT_EQ(trim(in_form(5, 21, 15)), c.vendor);
    EXPECT_EQ(cursor_line(), 5);  // back on the vendor field either way
    EXPECT_EQ(s->ACTION_CODE, 1);
    EXPECT_EQ(find_row("VENDORS"), 0);  // the list has closed
  }
}

// A form opened from a look-up (a vendor or an account added on the way) has its own message;
// back on the bill, the bill's message shows again.
TEST_F(BillForm, MessageLineSurvivesAFormOpenedFromALookUp) {
  struct Case {
    const char* name;
    const char* vendor;
    std::vector<KeyCode> to_field;  // from the vendor field to the field whose check opens it
    std::vector<std::string> typed;  // the form opened through the empty look-up, Enter after each
    int line;                        // where the cursor waits afterwards
  };
  const Case cases[] = {
      {"vendor", "", {}, {"NEWV", "New Vendor"}, 5},
      {"account", "ACME", {K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER}, {"", "Postage", "Op Exp", "Y"}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    int64_t ptr = add_bill({.vendor = c.vendor, .account = 9, .amount = cents(100)});
    for (KeyCode k : c.to_field) vt.push_key(k);
    keys({K_ENTER});
    for (const std::string& t : c.typed) {
      type(t);
      keys({K_ENTER});
    }
    keys({K_ENTER});  // chosen from the list
    EXPECT_FALSE(open(ptr, 2));
    EXPECT_EQ(cursor_line(), c.line);
    EXPECT_EQ(in_form(3, 11, 30), "    Record will be Changed    ");
  }
}

TEST_F(BillForm, AccountOnlyInTheReceiptSeriesOpensTheAccountLookUp) {
  add_account("R", 5, "Sales", "INCOME");
  add_account("E", 1, "Rent");
  add_account("E", 2, "Bank loan", "LOAN");
  bool lookup_seen = false, receipt_listed = false;
  vt.on_read([&](KeyCode) {
    if (find_row("ACCOUNT NUMBERS") != 0) lookup_seen = true;
    if (find_row("Sales") != 0) receipt_listed = true;
  });
  type("ACME");
  keys({K_ENTER, K_ENTER, K_ENTER});
  type("10");
  keys({K_ENTER, K_ENTER});
  type("5");
  keys({K_ENTER, K_ESC});  // the look-up left without a choice: the cursor stays
  EXPECT_FALSE(add());
  EXPECT_TRUE(lookup_seen);
  EXPECT_EQ(cursor_line(), 10);
  EXPECT_TRUE(stored().empty());

  // Choosing "Rent" (listed by description, after "Bank loan") completes the account.
  for (int i = 0; i < 6; ++i) vt.push_key(K_ENTER);
  keys({K_DOWN, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  s->TRANSACT.clear();
  s->EXP.TYPE = "E";
  s->EXP.SUPPLIER = "ACME";
  s->EXP.ACCOUNT = 5;
  s->ACTION_CODE = 1;
  EXPECT_TRUE(run(AUIMAT));
  EXPECT_FALSE(receipt_listed);
  EXPECT_EQ(s->ACTION_CODE, 0);
  std::vector<Transact> bills = stored();
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].ACCOUNT, 1);
  EXPECT_EQ(bills[0].TRANS, "EXPENSE");
  EXPECT_EQ(bills[0].SUPPLIER, "ACME");
  EXPECT_EQ(bills[0].INV_DATE, date_of(12, 12, 2026));
}

TEST_F(BillForm, ChangingTheAccountCopiesItsCategory) {
  add_account("E", 1, "Rent");
  add_account("E", 2, "Bank loan", "LOAN");
  int64_t ptr = add_bill({.vendor = "ACME", .account = 1, .amount = cents(1000)});
  s->TRANSACT.get(ptr);
  s->EXP.TRANS = "EXPENSE";
  s->TRANSACT.put();
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  type("2");
  keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER});
  EXPECT_TRUE(open(ptr, 2));
  EXPECT_EQ(s->ACTION_CODE, 0);
  s->TRANSACT.get(ptr);
  EXPECT_EQ(s->EXP.ACCOUNT, 2);
  EXPECT_EQ(s->EXP.TRANS, "LOAN");
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(BillForm, PaidBillRefusesChangeAndDelete) {
  add_account("E", 1, "Rent");
  int64_t ptr = add_bill({.vendor = "ACME",
                          .account = 1,
                          .amount = cents(4250),
                          .paid = date_of(3, 4, 2026),
                          .seq = 7,
                          .date = date_of(3, 1, 2026)});
  const Transact before = (s->TRANSACT.get(ptr), s->EXP);

  // Change: keys never reach a field; Enter on the prompt comes back to the prompt.
  std::string seen;
  vt.on_read([&](KeyCode) { seen = screen(); });
  type("X");
  keys({K_ENTER, K_ESC, K_CTRL_ENTER, K_ENTER});
  EXPECT_FALSE(open(ptr, 2));
  EXPECT_EQ(in_form(3, 11, 30), "    POSTED - CANNOT UPDATE    ");
  EXPECT_EQ(cursor_line(), 19);
  EXPECT_EQ(in_form(14, 20, 8), "03/04/26");
  EXPECT_EQ(in_form(15, 20, 4), "1007");
  EXPECT_EQ(in_form(16, 20, 10), "FIRST     ");
  EXPECT_EQ(in_form(10, 25, 20), format_text("Rent", 20));
  keys({K_CTRL_ESC});
  EXPECT_TRUE(open(ptr, 2));
  EXPECT_EQ(s->ACTION_CODE, 2);

  // Delete: the confirmation is never reached, whatever is pressed.
  keys({K_ENTER, K_ENTER, K_CTRL_ENTER, K_ESC, K_ENTER, K_CTRL_ESC});
  EXPECT_TRUE(open(ptr, 3));
  EXPECT_EQ(s->ACTION_CODE, 3);
  std::vector<Transact> bills = stored();
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].SUPPLIER, before.SUPPLIER);
  EXPECT_EQ(bills[0].AMOUNT, before.AMOUNT);
  EXPECT_EQ(bills[0].SEQ_NO, 7);

  // The same from the all-bills list: Enter and Del on the paid bill alter nothing.
  keys({K_ENTER, K_ENTER, K_CTRL_ESC, K_DEL, K_ENTER, K_CTRL_ESC, K_ESC});
  s->ACTION_CODE = 2;
  EXPECT_TRUE(run(MAT));
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].AMOUNT, before.AMOUNT);
}

TEST_F(BillForm, CtrlEnterOnTheVendorStoresACompleteNewBill) {
  add_account("E", 3, "Supplies");
  type("ACME");
  keys({K_ENTER});
  type("INV-1");
  keys({K_ENTER});
  type("PO-9");
  keys({K_ENTER});
  type("1234.5");
  keys({K_ENTER, K_ENTER});
  type("3");
  // Back up to the vendor field, then complete everything from there.
  keys({K_UP, K_UP, K_UP, K_UP, K_UP, K_CTRL_ENTER});
  EXPECT_TRUE(add());
  EXPECT_EQ(s->ACTION_CODE, 0);
  std::vector<Transact> bills = stored();
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].SUPPLIER, "ACME");
  EXPECT_EQ(bills[0].SUPP_INV_NO, "INV-1");
  EXPECT_EQ(bills[0].PO, "PO-9");
  EXPECT_EQ(bills[0].AMOUNT, cents(123450));
  EXPECT_EQ(bills[0].INV_DATE, date_of(12, 12, 2026));
  EXPECT_EQ(bills[0].ACCOUNT, 3);
  EXPECT_EQ(bills[0].TRANS, "EXPENSE");
  EXPECT_EQ(bills[0].PAID_DATE, 0);
  EXPECT_EQ(bills[0].SEQ_NO, 0);
}

TEST_F(BillForm, NotesAreTwoLinesOfTwenty) {
  struct Case {
    const char* line1;
    const char* line2;
    const char* notes;
  };
  const Case cases[] = {
      {"Paint for the garage", "and the shed", "Paint for the garageand the shed"},
      {"Short", "Second line", "Short               Second line"},
      {"Only one line", "", "Only one line"},
      {"", "Under it", "                    Under it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notes);
    fresh();
    add_account("E", 1, "Rent");
    for (int i = 0; i < 6; ++i) vt.push_key(K_ENTER);
    type(c.line1);
    keys({K_ENTER});
    type(c.line2);
    keys({K_ENTER, K_ENTER});
    s->TRANSACT.clear();
    s->EXP.TYPE = "E";
    s->EXP.SUPPLIER = "ACME";
    s->EXP.ACCOUNT = 1;
    s->ACTION_CODE = 1;
    ASSERT_TRUE(run(AUIMAT));
    std::vector<Transact> bills = stored();
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].NOTES, c.notes);

    s->TRANSACT.set();
    s->TRANSACT.next();
    EXPECT_FALSE(open(s->TRANSACT.pointer(), 2));
    EXPECT_EQ(in_form(11, 21, 20), format_text(c.line1, 20));
    EXPECT_EQ(in_form(12, 21, 20), format_text(c.line2, 20));
  }
  // A 21st character is refused by the first line.
  fresh();
  add_account("E", 1, "Rent");
  for (int i = 0; i < 6; ++i) vt.push_key(K_ENTER);
  type("abcdefghijklmnopqrstu");
  s->TRANSACT.clear();
  s->EXP.TYPE = "E";
  s->EXP.SUPPLIER = "ACME";
  s->EXP.ACCOUNT = 1;
  s->ACTION_CODE = 1;
  EXPECT_FALSE(run(AUIMAT));
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(in_form(11, 21, 21), "abcdefghijklmnopqrst ");
}

}  // namespace
