// The payment-type look-up and form: the first type added from an empty list, the blank checks,
// choosing and leaving, the screens' texts.
#include <gtest/gtest.h>

#include "lookups/payment_types.h"
#include "support/session_fixture.h"

namespace {

class PaymentTypes : public SessionTest {
 protected:
  Area list = Area::centred(21, 34);
  Area form = Area::centred(10, 37);
  std::string in_list(int row, int col, int len) const {
    return vt.text_at(list.top + row - 1, list.left + col - 1, len);
  }
  std::string in_form(int row, int col, int len) const {
    return vt.text_at(form.top + row - 1, form.left + col - 1, len);
  }
  // The look-up as the receipt form calls it, with no payment type in the buffer.
  bool lookup() {
    s->FILLINS.clear();
    s->ACTION_CODE = 4;
    return run(PMTLK);
  }
};

TEST_F(PaymentTypes, EmptyLookUpOpensTheFormAndRefusesBlanks) {
  keys({K_ENTER});           // a blank type: beep, stays
  type("CASH");
  keys({K_ENTER, K_ENTER});  // a blank description: beep, stays
  EXPECT_FALSE(lookup());
  EXPECT_EQ(vt.beeps(), 2);
  EXPECT_EQ(in_form(2, 10, 20), "UPDATE PAYMENT TYPES");
  EXPECT_EQ(in_form(3, 5, 30), "     Record will be Added     ");
  EXPECT_EQ(in_form(6, 6, 13), "PAYMENT TYPE:");
  EXPECT_EQ(in_form(7, 6, 12), "DESCRIPTION:");
  EXPECT_EQ(in_form(6, 20, 10), "CASH      ");
  EXPECT_EQ(vt.cursor_row(), form.top + 6);  // on the description
  s->FILLINS.clear();
  s->FIL.CODE = "PMTTYPE";
  s->FILLINS.get(FIL_FILLCODE);
  EXPECT_EQ(s->FILLINS.error(), 35);  // nothing stored
}

TEST_F(PaymentTypes, StoringTheFirstShowsTheListAndEnterChoosesIt) {
  type("CHECK");
  keys({K_ENTER});
  type("Personal check");
  keys({K_ENTER});  // stored: the list shows with it
  EXPECT_FALSE(lookup());
  EXPECT_EQ(in_list(2, 7, 23), "PAYMENT TYPE  LOOK - UP");
  EXPECT_EQ(in_list(4, 6, 7), "PAYMENT");
  EXPECT_EQ(in_list(5, 7, 4), "TYPE");
  EXPECT_EQ(in_list(5, 20, 11), "DESCRIPTION");
  EXPECT_EQ(in_list(7, 5, 10), "CHECK     ");
  EXPECT_EQ(in_list(7, 17, 15), "Personal check ");
  EXPECT_EQ(in_list(15, 10, 14), "ENTER - Select");
  EXPECT_EQ(in_list(19, 10, 17), "Ctrl_ENTER - Edit");

  keys({K_ENTER});
  EXPECT_TRUE(lookup());
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->FIL.ANSWERL, "CHECK");
  EXPECT_EQ(s->FIL.CODE, "PMTTYPE");

  keys({K_ESC});
  EXPECT_TRUE(lookup());
  EXPECT_EQ(s->ACTION_CODE, 4);
}

TEST_F(PaymentTypes, OnlyPaymentTypesAreListedAndDuplicatesAreKept) {
  add_fillin("SUPPL", "ACME", "SUPPLIER");
  add_fillin("PMTTYPE", "CASH", "Cash");
  add_fillin("PMTTYPE", "CASH", "Cash again");
  add_fillin("BANK", "FIRST", "Checking");
  EXPECT_FALSE(lookup());
  EXPECT_EQ(in_list(7, 17, 15), "Cash           ");
  EXPECT_EQ(in_list(8, 17, 15), "Cash again     ");
  EXPECT_EQ(in_list(9, 5, 10), "          ");
}

// The receipt form reaches the look-up with whatever FILLINS record it read last (a bank, a
// vendor) in the buffer; only FIL:CODE is set. The list opens at its first type, not wherever
// that other record lies in the file.
TEST_F(PaymentTypes, LookUpOverAnotherKindOfRecordOpensAtTheFirstType) {
  add_fillin("PMTTYPE", "CASH", "Cash");
  add_fillin("PMTTYPE", "CHECK", "Check");
  int64_t bank = add_fillin("BANK", "FIRST", "Checking");
  add_fillin("PMTTYPE", "CARD", "Card");
  s->FILLINS.get(bank);
  s->ACTION_CODE = 4;
  keys({K_ENTER});
  EXPECT_TRUE(run(PMTLK));
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->FIL.ANSWERL, "CASH");
}

TEST_F(PaymentTypes, ChangeAndDeleteThroughTheList) {
  add_fillin("PMTTYPE", "CASH", "Cash");
  add_fillin("PMTTYPE", "CARD", "Card");
  keys({K_CTRL_ENTER, K_TAB});
  type("Notes and coins");
  keys({K_ENTER, K_DOWN, K_DEL, K_ENTER, K_ESC});
  EXPECT_TRUE(lookup());
  s->FILLINS.clear();
  s->FIL.CODE = "PMTTYPE";
  s->FILLINS.set_at(FIL_FILLCODE);
  std::vector<std::string> left;
  while (!s->FILLINS.eof()) {
    s->FILLINS.next();
    if (s->FIL.CODE != "PMTTYPE") break;
    left.push_back(s->FIL.ANSWERL + "/" + s->FIL.DESCRIPTION);
  }
  EXPECT_EQ(left, (std::vector<std::string>{"CASH/Notes and coins"}));
}

}  // namespace
