// Fixture of the bill tests: a SessionTest with helpers that write accounts and bills straight
// into the files (so the tests do not go through the account screens), read the stored bills
// back, and read text at window-relative positions of a centred window.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "screen/field.h"
#include "support/session_fixture.h"

struct BillSpec {
  std::string vendor;
  int16_t account = 1;
  Money amount;
  Date paid = 0;
  int32_t seq = 0;
  std::string po;
  std::string type = "E";
  Date date = 0;
};

class BillsTest : public SessionTest {
 protected:
  int64_t add_account(const std::string& type, int16_t number, const std::string& desc,
                      const std::string& trans = "EXPENSE") {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = type;
    s->ACC.ACCOUNT = number;
    s->ACC.DESCRIPTION = desc;
    s->ACC.TRANS = trans;
    s->ACCOUNTS.add();
    EXPECT_EQ(s->ACCOUNTS.error(), 0) << s->ACCOUNTS.error_text();
    return s->ACCOUNTS.pointer();
  }

  int64_t add_bill(const BillSpec& b) {
    s->TRANSACT.clear();
    s->EXP.TYPE = b.type;
    s->EXP.SUPPLIER = b.vendor;
    s->EXP.ACCOUNT = b.account;
    s->EXP.AMOUNT = b.amount;
    s->EXP.PAID_DATE = b.paid;
    s->EXP.SEQ_NO = b.seq;
    s->EXP.PO = b.po;
    s->EXP.INV_DATE = b.date;
    if (b.seq > 0) {
      s->EXP.BANK = "FIRST";
      s->EXP.CHECK = 1000 + b.seq;
    }
    s->TRANSACT.add();
    EXPECT_EQ(s->TRANSACT.error(), 0) << s->TRANSACT.error_text();
    return s->TRANSACT.pointer();
  }

  // Every bill (or receipt) in entry order.
  std::vector<Transact> stored(const std::string& type = "E") {
    std::vector<Transact> out;
    s->TRANSACT.set();
    while (!s->TRANSACT.eof()) {
      s->TRANSACT.next();
      if (s->EXP.TYPE == type) out.push_back(s->EXP);
    }
    return out;
  }

  // Text at a window-relative position of a centred window of height x width.
  std::string at(int height, int width, int row, int col, int len) const {
    Area a = Area::centred(height, width);
    return vt.text_at(a.top + row - 1, a.left + col - 1, len);
  }
  static std::string trim(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  static std::string strip(std::string t) {
    t = trim(t);
    return t.erase(0, std::min(t.size(), t.find_first_not_of(' ')));
  }
};

inline Money cents(int64_t c) { return Money::from_cents(c); }
