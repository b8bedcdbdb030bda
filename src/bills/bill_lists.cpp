// The bill lists declared on the list engine. Positions are window-relative. MAT and MATACCORD
// fill the whole 23-line screen area; EACCTS is a 24x75 window; VIEWCHK the full 25x80 screen.
// The account description of a row is read from ACCOUNTS as the row is formatted (blank when the
// account does not exist), so only the visible page costs reads.
#include "bills/bill_lists.h"

#include "accounts/accounts.h"
#include "bills/bill_form.h"
#include "screen/list_engine.h"

namespace {

ListColumn account_col(int col) {
  return {col, [](Session& s) {
            return format_text(account_description(s, "E", s.EXP.ACCOUNT), 20);
          }};
}

ListColumn paid_col(int col) {
  return {col, [](Session& s) { return std::string(s.EXP.PAID_DATE > 0 ? "P" : "O"); }};
}

// MAT and MATACCORD show the same contents; by account the columns move a little.
struct AllBillsLayout {
  int vendor, account, date, paid, po, amount;
};

std::vector<ListColumn> all_bills_columns(const AllBillsLayout& c) {
  return {text_col(c.vendor, &Transact::SUPPLIER, 15), account_col(c.account),
          date_col(c.date, &Transact::INV_DATE),       paid_col(c.paid),
          text_col(c.po, &Transact::PO, 15),           money_col(c.amount, &Transact::AMOUNT, 9)};
}

std::vector<ScreenText> all_bills_headings(const AllBillsLayout& c) {
  return {{2, 37, "ALL BILLS"},
          {5, c.account + 6, "EXPENSE"},
          {5, c.date + 2, "BILL"},
          {5, c.paid - 2, "PAID/"},
          {5, c.po + 5, "YOUR"},
          {6, c.vendor + 5, "VENDOR"},
          {6, c.account + 6, "ACCOUNT"},
          {6, c.date + 2, "DATE"},
          {6, c.paid - 2, "OPEN"},
          {6, c.po + 5, "PO NO."},
          {6, c.amount + 2, "AMOUNT"}};
}

ListSpec all_bills(const AllBillsLayout& c, std::vector<ScreenText> texts) {
  ListSpec l;
  l.file = &Session::TRANSACT;
  l.range_len = 1;
  std::vector<ScreenText> all = all_bills_headings(c);
  all.insert(all.end(), texts.begin(), texts.end());
  l.frame = {.height = 23, .width = 80, .border = true, .texts = all, .help = "ALLBILLS"};
  l.rows = 13;
  l.first_row = 8;
  l.columns = all_bills_columns(c);
  l.form = AUIMAT;
  return l;
}

// ACCLK for upkeep, whatever mode the bill list itself runs in.
void expense_account_list(Session& s) {
  s.ACCOUNTS.clear();
  s.ACC.TYPE = "E";
  int16_t saved = s.ACTION_CODE;
  s.ACTION_CODE = 2;
  ACCLK(s);
  s.ACTION_CODE = saved;
}

}  // namespace

void MAT(Session& s) {
  static const ListSpec list = [] {
    ListSpec l = all_bills({3, 19, 40, 51, 54, 70},
                           {{3, 3, "Find to Vendor"},
                            {22, 4, "INS-Add"},
                            {22, 13, "ENTER-Edit"},
                            {22, 25, "F2-Print Report"},
                            {22, 42, "F4-View in account order"},
                            {22, 68, "ESC-Return"}});
    l.key = &EXP_SUPPLY_SUPPL;
    l.locator = locate_text(3, 18, &Transact::SUPPLIER);
    l.keys = {{K_F4, MATACCORD}};
    return l;
  }();
  s.EXP.TYPE = "E";
  s.ACC.TYPE = "E";
  run_list(s, list);
}

void MATACCORD(Session& s) {
  static const ListSpec list = [] {
    ListSpec l = all_bills({2, 18, 40, 51, 55, 71},
                           {{3, 3, "Find Account"},
                            {22, 4, "INS-Add"},
                            {22, 14, "ENTER-Edit"},
                            {22, 27, "F2-Print report"},
                            {22, 45, "F4-View account list"},
                            {22, 68, "ESC-Return"}});
    l.key = &EXP_SUPPLY_ACC;
    // The account and the lowest vendor in front of it: the first bill of that account or above.
    l.locator = locate_number(3, 16, &Transact::ACCOUNT, 3);
    l.keys = {{K_F4, expense_account_list}};
    return l;
  }();
  s.EXP.TYPE = "E";
  run_list(s, list);
}

void EACCTS(Session& s) {
  static const ListSpec base = [] {
    ListSpec l;
    l.file = &Session::TRANSACT;
    l.key = &EXP_SUPPLY_ACC;
    l.range_len = 2;
    l.filter = [](Session& s) {
      return s.EXP.PAID_DATE >= s.START_DATE && s.EXP.PAID_DATE <= s.END_DATE;
    };
    l.frame = {.height = 24,
               .width = 75,
               .border = true,
               .texts = {{2, 19, "BILLS FOR ACCOUNT"},
                         {3, 26, "From"},
                         {3, 41, "To"},
                         {5, 8, "BILL"},
                         {5, 18, "PAID"},
                         {5, 25, "YOUR"},
                         {5, 41, "BOUGHT"},
                         {6, 8, "DATE"},
                         {6, 18, "DATE"},
                         {6, 25, "PO #"},
                         {6, 41, "FROM"},
                         {6, 56, "ACCOUNT"},
                         {6, 67, "AMOUNT"},
                         {20, 11, "Total number of items"},
                         {20, 42, "Total amount"},
                         {22, 15, "ENTER - View details"},
                         {22, 47, "ESC - Return"}},
               .help = "BILLSFAE"};
    l.rows = 11;
    l.first_row = 8;
    l.columns = {date_col(6, &Transact::INV_DATE),      date_col(16, &Transact::PAID_DATE),
                 text_col(25, &Transact::PO, 15),       text_col(41, &Transact::SUPPLIER, 15),
                 number_col(58, &Transact::ACCOUNT, 3), money_col(64, &Transact::AMOUNT, 9)};
    l.add_when_empty = false;
    return l;
  }();

  // The count and total of the bills listed, and what the last form call read and stored.
  struct Totals {
    int64_t count = 0;
    Money total;
    Money before;     // the bill's amount as read for a change or delete
    Money after;      // its amount as stored
    int64_t ptr = 0;  // the record stored
  } t;

  ListSpec list = base;
  list.form = [&t](Session& s) {
    t.before = s.ACTION_CODE == 1 ? Money{} : s.EXP.AMOUNT;
    AUIMAT(s);
    if (s.ACTION_CODE != 0) return;
    t.ptr = s.TRANSACT.pointer();
    t.after = s.EXP.AMOUNT;
  };
  list.on_start = [&t](Session& s, ListView& v) {
    v.show(2, 39, format_text(account_description(s, s.EXP.TYPE, s.EXP.ACCOUNT), 20));
    v.show(3, 31, format_date(s.START_DATE));
    v.show(3, 44, format_date(s.END_DATE));
    t.count = 0;
    t.total = Money{};
    v.for_each_in_range([&t](Session& s) {
      ++t.count;
      t.total += s.EXP.AMOUNT;
    });
  };
  list.on_update = [&t](Session&, ListView& v, ListUpdate kind, bool stored) {
    if (!stored) return;
    if (kind == ListUpdate::Change || kind == ListUpdate::Delete) {
      --t.count;
      t.total -= t.before;
    }
    // A bill counts again only when the redrawn page shows it: still of this account and
    // paid within the period.
    if ((kind == ListUpdate::Change || kind == ListUpdate::Add) && v.shows(t.ptr)) {
      ++t.count;
      t.total += t.after;
    }
  };
  list.each_cycle = [&t](Session&, ListView& v) {
    v.show(20, 34, format_digits(t.count, 6));
    v.show(20, 56, format_money(t.total, 14));
  };
  run_list(s, list);
}

void VIEWCHK(Session& s) {
  static const ListSpec list = [] {
    ListSpec l;
    l.file = &Session::TRANSACT;
    l.key = &EXP_SEQ;
    l.range_len = 2;
    l.frame = {.height = 25,
               .width = 80,
               .border = true,
               .texts = {{2, 28, "VIEW ITEMS PAID WITH CHECK"},
                         {5, 5, "Bank"},
                         {5, 30, "Check No:"},
                         {5, 62, "Date"},
                         {6, 5, "To Whom:"},
                         {6, 60, "Amount:"},
                         {7, 5, "Reason:"},
                         {8, 54, "Statement date:"},
                         {10, 6, "VENDOR'S   INVOICE"},
                         {10, 61, "YOUR"},
                         {11, 6, "INVOICE"},
                         {11, 20, "DATE"},
                         {11, 29, "ACCOUNT"},
                         {11, 53, "AMOUNT"},
                         {11, 61, "PO No."},
                         {24, 10, "ENTER - View expenditure detail"},
                         {24, 55, "ESC - Return"}},
               .help = "VCHKTIC"};
    l.rows = 10;
    l.first_row = 13;
    l.columns = {text_col(6, &Transact::SUPP_INV_NO, 13), date_col(20, &Transact::INV_DATE),
                 account_col(29), money_col(50, &Transact::AMOUNT, 9),
                 text_col(61, &Transact::PO, 15)};
    l.form = AUIMAT;
    l.on_start = [](Session& s, ListView& v) {
      v.show(5, 10, format_text(s.BAN.BANK, 10));
      v.show(5, 40, std::to_string(s.BAN.CHECK));
      v.show(5, 67, format_date(s.BAN.DATE));
      v.show(6, 14, format_text(s.BAN.TOWHOM, 40));
      // A check is stored negative, as money leaving the bank; it is shown as written.
      v.show(6, 68, format_money(-s.BAN.AMOUNT, 12));
      v.show(7, 13, format_text(s.BAN.REASON, 30));
      v.show(8, 70, format_date(s.BAN.STATEMENT));
    };
    return l;
  }();
  s.ACC.TYPE = "E";
  s.TRANSACT.clear();
  s.EXP.TYPE = "E";
  s.EXP.SEQ_NO = s.BAN.SEQ_NO;
  run_list(s, list);
}
