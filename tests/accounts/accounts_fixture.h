// Fixture for the chart-of-accounts tests: the session fixture plus helpers that store accounts
// and bills directly, read them back, and read text at window-relative positions of the account
// list, the account form, the type look-up and the delete form (all centred windows).
#pragma once

#include <string>
#include <vector>

#include "accounts/accounts.h"
#include "support/session_fixture.h"

class AccountsTest : public SessionTest {
 protected:
  Area list = Area::centred(22, 38);
  Area form = Area::centred(14, 56);
  Area types = Area::centred(15, 26);
  Area del_form = Area::centred(20, 78);

  std::string at(const Area& a, int row, int col, int len) const {
    return vt.text_at(a.top + row - 1, a.left + col - 1, len);
  }
  bool cursor_at(const Area& a, int row, int col) const {
    return vt.cursor_row() == a.top + row - 1 && vt.cursor_col() == a.left + col - 1;
  }
  // The descriptions on the list's rows, top to bottom, up to the first blank row.
  std::vector<std::string> list_rows() const {
    std::vector<std::string> out;
    for (int r = 8; r < 18; ++r) {
      std::string d = at(list, r, 5, 20);
      while (!d.empty() && d.back() == ' ') d.pop_back();
      if (d.empty()) break;
      out.push_back(d);
    }
    return out;
  }
  // The description on the row the selection bar stands on; "" when no row is highlighted.
  std::string bar_row() const {
    for (int r = 8; r < 18; ++r)
      if (vt.attr_at(list.top + r - 1, list.left + 4) == attr::reverse) {
        std::string d = at(list, r, 5, 20);
        while (!d.empty() && d.back() == ' ') d.pop_back();
        return d;
      }
    return "";
  }

  // The type look-up's rows, top to bottom, up to the first blank row.
  std::vector<std::string> type_rows() const {
    std::vector<std::string> out;
    for (int r = 4; r < 14; ++r) {
      std::string d = at(types, r, 6, 15);
      while (!d.empty() && d.back() == ' ') d.pop_back();
      if (d.empty()) break;
      out.push_back(d);
    }
    return out;
  }

  int64_t add_account(const std::string& type, int16_t number, const std::string& desc,
                      const std::string& code = "Op Exp", const std::string& trans = "EXPENSE") {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = type;
    s->ACC.ACCOUNT = number;
    s->ACC.DESCRIPTION = desc;
    s->ACC.TRANS_EXT = code;
    s->ACC.TRANS = trans;
    s->ACCOUNTS.add();
    EXPECT_EQ(s->ACCOUNTS.error(), 0) << s->ACCOUNTS.error_text();
    return s->ACCOUNTS.pointer();
  }
  // True when the account (type, number) is stored; its record is then in the buffer.
  bool has_account(const std::string& type, int16_t number) {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = type;
    s->ACC.ACCOUNT = number;
    s->ACCOUNTS.get(ACC_ACC_KEY);
    return s->ACCOUNTS.error() == 0;
  }
  int64_t add_transaction(const std::string& type, int16_t account, const std::string& supplier) {
    s->TRANSACT.clear();
    s->EXP.TYPE = type;
    s->EXP.ACCOUNT = account;
    s->EXP.SUPPLIER = supplier;
    s->EXP.AMOUNT = Money::from_cents(1000);
    s->TRANSACT.add();
    EXPECT_EQ(s->TRANSACT.error(), 0) << s->TRANSACT.error_text();
    return s->TRANSACT.pointer();
  }
  // The account each transaction is charged to, by pointer order: "E12 ACME".
  std::vector<std::string> transactions() {
    std::vector<std::string> out;
    s->TRANSACT.set();
    while (!s->TRANSACT.eof()) {
      s->TRANSACT.next();
      out.push_back(s->EXP.TYPE + std::to_string(s->EXP.ACCOUNT) + " " + s->EXP.SUPPLIER);
    }
    return out;
  }
  // Opens the list of a series as a browse list (as the bills-by-account list does).
  bool browse(const std::string& type) {
    s->ACCOUNTS.clear();
    s->ACC.TYPE = type;
    s->ACTION_CODE = 2;
    return run(ACCLK);
  }
};
