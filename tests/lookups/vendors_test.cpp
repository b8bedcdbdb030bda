// The vendor look-ups and form: returning at once for a filled vendor field, the first vendor
// added from an empty list, the blank-abbreviation beep, choosing and leaving, duplicates, and
// the screens' texts at their lines and columns.
#include <gtest/gtest.h>

#include "lookups/vendors.h"
#include "screen/field.h"
#include "support/session_fixture.h"

namespace {

class Vendors : public SessionTest {
 protected:
  Area list = Area::centred(25, 21);
  Area form = Area::centred(12, 71);
  std::string in_list(int row, int col, int len) const {
    return vt.text_at(list.top + row - 1, list.left + col - 1, len);
  }
  std::string in_form(int row, int col, int len) const {
    return vt.text_at(form.top + row - 1, form.left + col - 1, len);
  }
  // The look-up as the bill form calls it: a blank vendor field, no vendor in mind.
  bool lookup() {
    s->EXP.SUPPLIER = "";
    s->FILLINS.clear();
    s->FIL.CODE = "SUPPL";
    s->ACTION_CODE = 4;
    return run(SUPPLK);
  }
  std::vector<std::string> stored_vendors() {
    std::vector<std::string> out;
    s->FILLINS.clear();
    s->FIL.CODE = "SUPPL";
    s->FILLINS.set_at(FIL_FILLCODE);
    while (!s->FILLINS.eof()) {
      s->FILLINS.next();
      if (s->FIL.CODE != "SUPPL") break;
      out.push_back(s->FIL.ANSWERL + "/" + s->FIL.LONG_DESC + "/" + s->FIL.DESCRIPTION);
    }
    return out;
  }
};

TEST_F(Vendors, AFilledVendorFieldShowsNothing) {
  add_fillin("SUPPL", "ACME", "SUPPLIER");
  vt.on_read([&](KeyCode) { ADD_FAILURE() << "the vendor list waited for a key"; });
  s->EXP.SUPPLIER = "ACME";
  s->ACTION_CODE = 4;
  EXPECT_TRUE(run(SUPPLK));
  EXPECT_EQ(s->ACTION_CODE, 4);
  s->TRA.SUPPLIER = "ACME";
  EXPECT_TRUE(run(SUPPLKRECC));
  EXPECT_EQ(s->ACTION_CODE, 4);
  EXPECT_EQ(screen(), std::string(24, '\n'));
}

TEST_F(Vendors, FirstVendorFromAnEmptyListThenChosen) {
  keys({K_ENTER});  // a blank abbreviation: beep, stays
  type("ACME");
  keys({K_ENTER});
  EXPECT_FALSE(lookup());
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(in_form(2, 30, 14), "UPDATE VENDORS");
  EXPECT_EQ(in_form(3, 22, 30), "     Record will be Added     ");
  EXPECT_EQ(in_form(6, 7, 21), "VENDOR  ABBREVIATION:");
  EXPECT_EQ(in_form(8, 7, 21), "VENDOR'S FULL NAME  :");
  EXPECT_EQ(in_form(6, 28, 10), "ACME      ");
  EXPECT_EQ(vt.cursor_row(), form.top + 7);  // on the full name
  EXPECT_EQ(vt.cursor_col(), form.left + 27);
  EXPECT_TRUE(stored_vendors().empty());

  // No pause prompt: completing the full name stores; the list shows the one vendor, barred.
  fresh();
  type("ACME");
  keys({K_ENTER});
  type("Acme Hardware Supply Co.");
  keys({K_ENTER});
  EXPECT_FALSE(lookup());
  EXPECT_EQ(stored_vendors(), (std::vector<std::string>{"ACME/Acme Hardware Supply Co./SUPPLIER"}));
  EXPECT_EQ(in_list(2, 8, 7), "VENDORS");
  EXPECT_EQ(in_list(5, 7, 10), "ACME      ");
  EXPECT_TRUE(vt.attr_at(list.top + 4, list.left + 6) & attr::reverse);
  EXPECT_EQ(in_list(6, 7, 10), "          ");
  const char* legends[] = {"ENTER - Select", "INS   - Add", "DEL   - Delete", "ESC   - Return",
                           "Ctrl_ENTER - Edit"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(in_list(16 + i, 3, 17), format_text(legends[i], 17));
  const char* note[] = {"Note:If you do not", "want to add VENDOR", "to this list ESC,&",
                        "enter name directly"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(in_list(21 + i, 2, 19), format_text(note[i], 19));

  keys({K_ENTER});
  EXPECT_TRUE(lookup());
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->FIL.ANSWERL, "ACME");
  EXPECT_EQ(s->FIL.LONG_DESC, "Acme Hardware Supply Co.");

  keys({K_ESC});
  EXPECT_TRUE(lookup());
  EXPECT_EQ(s->ACTION_CODE, 4);
}

TEST_F(Vendors, OnlyVendorsAreListedDuplicatesIncluded) {
  add_fillin("PMTTYPE", "CASH", "Cash");
  add_fillin("SUPPL", "ACME", "SUPPLIER");
  add_fillin("SUPPL", "ACME", "SUPPLIER");
  add_fillin("SUPPL", "BOLT", "SUPPLIER");
  add_fillin("BANK", "FIRST", "Checking");
  // A blank full name is taken as typed.
  keys({K_INS});
  type("ACME");
  keys({K_ENTER, K_ENTER});
  EXPECT_FALSE(lookup());
  EXPECT_EQ(in_list(5, 7, 10), "ACME      ");
  EXPECT_EQ(in_list(6, 7, 10), "ACME      ");
  EXPECT_EQ(in_list(7, 7, 10), "BOLT      ");
  EXPECT_EQ(in_list(8, 7, 10), "ACME      ");
  EXPECT_EQ(in_list(9, 7, 10), "          ");
  EXPECT_EQ(stored_vendors().size(), 4u);
}

// A caller that only sets FIL:CODE "SUPPL" over another kind of record read earlier (a bank)
// still gets the list from its first vendor, not from where that record lies in the file.
TEST_F(Vendors, LookUpOverAnotherKindOfRecordOpensAtTheFirstVendor) {
  for (int i = 1; i <= 12; ++i) add_fillin("SUPPL", "V" + std::to_string(i), "SUPPLIER");
  int64_t bank = add_fillin("BANK", "FIRST", "Checking");
  s->FILLINS.get(bank);
  s->FIL.CODE = "SUPPL";
  s->TRA.SUPPLIER = "";
  s->ACTION_CODE = 4;
  EXPECT_FALSE(run(SUPPLKRECC));
  EXPECT_EQ(in_list(5, 7, 10), "V1        ");
  EXPECT_TRUE(vt.attr_at(list.top + 4, list.left + 6) & attr::reverse);
}

TEST_F(Vendors, ChangeAndDeleteThroughTheList) {
  add_fillin("SUPPL", "ACME", "SUPPLIER");
  add_fillin("SUPPL", "BOLT", "SUPPLIER");
  keys({K_CTRL_ENTER, K_TAB});
  type("Acme Ltd");
  keys({K_ENTER, K_DOWN, K_DEL, K_ENTER, K_ESC});
  EXPECT_TRUE(lookup());
  EXPECT_EQ(stored_vendors(), (std::vector<std::string>{"ACME/Acme Ltd/SUPPLIER"}));
}

}  // namespace
