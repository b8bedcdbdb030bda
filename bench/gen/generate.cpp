// The data-set generator (see generate.h).
//
// Two phases. The plan builds the whole book in memory: reference records, then the
// transactions day by day over five years (loan postings, template postings and ordinary bills
// and receipts), each settled or left open as it is made, settled ones gathered into batches
// (a check per vendor and pay day, a deposit per deposit day); then the batches are numbered in
// date order, given a bank, a check number, a running balance and a statement. Transactions are
// held compactly (numbers and indexes, no strings: 44 bytes each, 44 MB for a million).
// The write phase then adds every record once, already final, through the record layer inside
// one Transaction: files in pointer order equal to the plan's order, so the running balances
// computed in the plan are the ones BAN:BANK_KEY order gives (equal dates keep entry order).
#include "gen/generate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "gen/names.h"
#include "gen/rng.h"
#include "store/books.h"
#include "store/money.h"
#include "store/record_file.h"

namespace gen {

Date book_end_date() { return date_of(9, 30, 2026); }

namespace {

constexpr int kYears = 5;
constexpr int kVendors = 500;
constexpr int kPayers = 300;
constexpr int kExpenseAccounts = 150;
constexpr int kReceiptAccounts = 97;  // + the loan repayment accounts, about 250 in all
constexpr int kBillsPerCheck = 10;
constexpr int kReceiptsPerDeposit = 25;
// Open totals and bank balances live in DECIMAL(9,2); keep a margin below 9,999,999.99.
constexpr int64_t kOpenCap = 900'000'000;
constexpr int64_t kAmountCap = 9'999'999;  // EXP:AMOUNT, DECIMAL(7,2)

enum Category : uint8_t { kExpense, kIncome, kLoan };
const char* const kCategoryText[] = {"EXPENSE", "INCOME", "LOAN"};

// ---- reference data -------------------------------------------------------------------------

struct TypeRow {  // one FILLIN2 row as seeded by the record layer
  std::string code, trans, description, answerl, answer1, dbcr;
};

struct AccountPlan {
  char type;
  int16_t number;
  std::string description;
  const TypeRow* kind;
  std::string tax_ded;
};

struct VendorPlan {
  std::string abbreviation, full_name;
  int terms;                   // days between the bill date and the first pay run it waits for
  std::vector<int> accounts;   // indexes into the expense accounts
  double scale;
};

struct PayerPlan {
  std::string name;
  int account;  // index into the receipt accounts
  double scale;
};

struct BankPlan {
  std::string name;
  const TypeRow* kind;
  double weight_out, weight_in;  // share of checks / deposits it would get left to itself
  int64_t target, band;          // cents: where the balance is steered back to
  int64_t balance = 0;
  int32_t next_check;
};

struct LoanPlan {
  std::string name, description;
  char direction;  // 'R' received (repaid by bills), 'G' given (repaid by receipts)
  int64_t amount, rate;  // cents; rate in hundredths of a per cent
  int16_t term;
  int64_t payment = 0;
  int post_day;    // days after the first day of the book
  int account = -1;  // index into accounts
  int64_t balance = 0;
};

struct TemplatePlan {
  char type;
  std::string supplier, po, supp_inv_no, pmt_type, notes;
  int32_t inv_no = 0;
  int64_t amount;
  int account;  // index into accounts
  Category category;
  char posted;  // 'A' or 'M'
  int16_t age;
  int first_month;  // months after the book's first month
  int loan = -1;
  Date last_posting = 0;
};

// ---- the compact transaction and the batch --------------------------------------------------

constexpr int32_t kTypedBase = 1'000'000;    // party: a vendor name typed on the bill
constexpr int32_t kLoanBase = 2'000'000;     // party: a loan (its own posting, its repayments)

struct Tx {
  Date inv_date;
  Date paid_date = 0;
  Date statement = 0;
  int32_t batch = -1;
  int32_t amount;   // cents
  int32_t party;    // vendor or payer index, or kTypedBase + i, or kLoanBase + loan
  int32_t inv_no = 0;
  int32_t po = 0;   // 0: no purchase-order number
  int32_t supp_inv = 0;
  int16_t account;  // account index, -1 for a loan's own posting (account number 0)
  int16_t tmpl = -1;
  char type;
  Category category;
  uint8_t pmt = 0;   // payment type + 1
  uint8_t note = 0;  // note + 1
};

static_assert(sizeof(Tx) <= 44, "a million transactions should stay within about 44 MB");

enum BatchKind : uint8_t { kLoanLine, kDeposit, kCheck };

struct Batch {
  Date date;
  BatchKind kind;
  int32_t party;         // checks: who is paid; loan lines: kLoanBase + loan
  int64_t amount = 0;    // signed: checks negative
  int32_t items = 0;
  int32_t last_item = -1;
  int32_t seq = 0;
  int32_t check = 0;
  int bank = -1;
  int64_t balance = 0;
  Date statement = 0;
  uint8_t reason = 0;    // check reason + 1
};

const char* const kTypedVendors[] = {"Post Office",  "Joe's Diner",    "City Clerk",
                                     "Hardware Barn", "Gas Station",   "Parking Garage",
                                     "State Revenue", "Notary Public", "Copy Center"};

struct PaymentType {
  const char* code;
  const char* description;
  double weight;
};
const PaymentType kPaymentTypes[] = {{"CHECK", "Personal check", 0.45},
                                     {"CASH", "Cash", 0.2},
                                     {"CREDIT", "Credit card", 0.2},
                                     {"ACH", "Bank transfer", 0.1},
                                     {"MONEYORDER", "Money order", 0.05}};
constexpr int kPaymentTypeCount = sizeof kPaymentTypes / sizeof kPaymentTypes[0];

// ---- the plan -------------------------------------------------------------------------------

struct Plan {
  std::vector<TypeRow> types;  // the seeded FILLIN2 rows; accounts and banks point into them
  TypeRow lpm, lpr;            // the loan types as posting writes them into an account
  Date first = 0, last = 0, last_statement = 0;
  std::vector<AccountPlan> accounts;  // expense accounts, receipt accounts, loan accounts
  std::vector<int> expense, receipt;  // indexes of the ordinary accounts of each series
  std::vector<VendorPlan> vendors;
  std::vector<PayerPlan> payers;
  std::vector<BankPlan> banks;
  std::vector<LoanPlan> loans;
  std::vector<TemplatePlan> templates;
  std::vector<Tx> txs;
  std::vector<Batch> batches;
  std::vector<int32_t> batch_order;  // batches in bank-book order (date, then batch number)
  int32_t last_seq = 0;
  int64_t open_bills = 0, open_receipts = 0;
  BookStats stats;
};

int64_t clamp_amount(double cents) {
  int64_t c = std::llround(cents);
  return std::clamp<int64_t>(c, 50, kAmountCap);
}

Date next_weekday_on_or_after(Date d, std::initializer_list<int> weekdays) {
  // Day numbers count from 1 January 1801, a Thursday (weekday 4 with Sunday 0).
  for (;; ++d) {
    int wd = (d - 1 + 4) % 7;
    for (int w : weekdays)
      if (w == wd) return d;
  }
}
int weekday(Date d) { return (d - 1 + 4) % 7; }
Date month_end(Date d) { return date_of(date_month(d) + 1, 0, date_year(d)); }

const TypeRow* find_type(const std::vector<TypeRow>& rows, std::string_view code,
                         std::string_view trans) {
  for (const auto& r : rows)
    if (r.code == code && r.trans == trans) return &r;
  return nullptr;
}

std::vector<const TypeRow*> rows_of(const std::vector<TypeRow>& rows, std::string_view code) {
  std::vector<const TypeRow*> out;
  for (const auto& r : rows)
    if (r.code == code) out.push_back(&r);
  return out;
}

void plan_accounts(Plan& p, const std::vector<TypeRow>& types, Rng& rng) {
  const TypeRow* op = find_type(types, "ETRANS", "Op Exp");
  const TypeRow* mat = find_type(types, "ETRANS", "Mat Exp");
  const TypeRow* sales = find_type(types, "RTRANS", "Sales");
  const TypeRow* other = find_type(types, "RTRANS", "Oth Income");
  if (!op || !mat || !sales || !other)
    throw std::runtime_error("the seeded account types lack Op Exp, Mat Exp, Sales or Oth Income");
  auto etypes = rows_of(types, "ETRANS");
  auto rtypes = rows_of(types, "RTRANS");

  auto names_e = expense_account_names(kExpenseAccounts);
  for (int i = 0; i < kExpenseAccounts; ++i) {
    const std::string& n = names_e[i];
    bool material = n.find("Material") != n.npos || n.find("Raw") != n.npos ||
                    n.find("Resale") != n.npos || n.find("Parts") != n.npos ||
                    n.find("Lumber") != n.npos || n.find("Hardware") != n.npos ||
                    n.find("Paint") != n.npos || n.find("Chemical") != n.npos ||
                    n.find("Packaging") != n.npos;
    const TypeRow* t = material ? mat : op;
    if (!material && etypes.size() > 2 && rng.chance(0.1)) t = etypes[rng.between(0, etypes.size() - 1)];
    p.expense.push_back(static_cast<int>(p.accounts.size()));
    p.accounts.push_back({'E', static_cast<int16_t>(100 + 5 * i), n, t, rng.chance(0.85) ? "Y" : "N"});
  }
  auto names_r = receipt_account_names(kReceiptAccounts);
  for (int i = 0; i < kReceiptAccounts; ++i) {
    const std::string& n = names_r[i];
    bool sale = n.find("Sales") != n.npos || n.find("Wholesale") != n.npos;
    const TypeRow* t = sale ? sales : other;
    if (!sale && rtypes.size() > 2 && rng.chance(0.1)) t = rtypes[rng.between(0, rtypes.size() - 1)];
    p.receipt.push_back(static_cast<int>(p.accounts.size()));
    p.accounts.push_back({'R', static_cast<int16_t>(100 + 5 * i), n, t, "N"});
  }
}

void plan_parties(Plan& p, Rng& rng) {
  static const int kTerms[] = {0, 10, 15, 30, 30, 30, 45};
  for (auto& v : make_vendor_names(rng, kVendors)) {
    VendorPlan vp{v.abbreviation, v.full_name, kTerms[rng.between(0, 6)], {}, std::exp(0.6 * rng.normal())};
    int n = rng.chance(0.3) ? 2 : 1;
    for (int k = 0; k < n; ++k) vp.accounts.push_back(p.expense[rng.skewed(p.expense.size(), 1.5)]);
    // A few vendors leave their full name blank: their checks go to the abbreviation.
    if (rng.chance(0.03)) vp.full_name.clear();
    p.vendors.push_back(std::move(vp));
  }
  for (auto& n : make_payer_names(rng, kPayers))
    p.payers.push_back({n, p.receipt[rng.skewed(p.receipt.size(), 1.8)], std::exp(0.5 * rng.normal())});
}

// Balances are steered towards targets that grow with the book (a bigger business keeps more
// in the bank): about 150,000.00 at a million transactions, never below a few thousand.
void plan_banks(Plan& p, const std::vector<TypeRow>& types, int64_t n) {
  int64_t unit = std::max<int64_t>(n * 15, 500'000);
  auto kinds = rows_of(types, "BANK");
  const TypeRow* asset1 = nullptr;
  const TypeRow* asset2 = nullptr;
  const TypeRow* liability = nullptr;
  for (auto* k : kinds) {
    if (k->answerl == "ASSET" && !asset1) asset1 = k;
    else if (k->answerl == "ASSET" && !asset2) asset2 = k;
    else if (k->answerl == "LIABILITY" && !liability) liability = k;
  }
  if (!asset1) throw std::runtime_error("the seeded bank types hold no ASSET type");
  if (!asset2) asset2 = asset1;
  if (!liability) liability = asset2;
  p.banks.push_back({"First Natl", asset1, 0.72, 0.75, unit * 3 / 10, unit * 2 / 10, 0, 1001});
  p.banks.push_back({"Peoples Sv", asset2, 0.08, 0.20, unit * 8 / 10, unit * 3 / 10, 0, 101});
  p.banks.push_back({"Visa Card", liability, 0.20, 0.05, -unit / 10, unit / 10, 0, 5001});
}

// Three loans, two received and one given; a tiny book gets fewer, since each repayment is a
// transaction of its own and the book should stay near the size asked for.
void plan_loans(Plan& p, int64_t n) {
  if (n >= 1000) {
    p.loans.push_back({"Equip Loan", "First National Bank - equipment loan", 'R', 6'000'000, 725, 84, 0, 120});
    p.loans.push_back({"Truck Loan", "Midwest Credit Union - delivery truck", 'R', 3'500'000, 590, 60, 0, 700});
  }
  if (n >= 150) p.loans.push_back({"Staff Adv", "Advance to shop foreman, by payroll", 'G', 600'000, 400, 36, 0, 1000});
  for (auto& l : p.loans) {
    // The monthly payment as the loan form computes it, rounded to the cent.
    double r = static_cast<double>(l.rate) / 100.0 / 1200.0;
    double a = static_cast<double>(l.amount) / 100.0;
    double f = std::pow(1.0 + r, l.term);
    l.payment = (r == 0 || l.term == 0) ? 0 : Money::from_double(a * r * f / (f - 1.0)).cents();
  }
}

void plan_templates(Plan& p, int64_t n, Rng& rng) {
  int count = static_cast<int>(std::clamp<int64_t>(n / 1000, 0, 24));
  static const char* const kBillNotes[] = {"Monthly rent",      "Monthly service",   "Insurance premium",
                                           "Equipment lease",   "Alarm monitoring",  "Cleaning contract"};
  static const char* const kReceiptNotes[] = {"Monthly retainer", "Rent from tenant", "Service contract"};
  for (int i = 0; i < count; ++i) {
    TemplatePlan t{};
    t.type = (i % 4 == 3) ? 'R' : 'E';
    t.posted = rng.chance(0.75) ? 'A' : 'M';
    t.age = static_cast<int16_t>(rng.between(1, 28));
    t.first_month = static_cast<int>(rng.between(0, 11));
    if (t.type == 'E') {
      const VendorPlan& v = p.vendors[rng.between(0, p.vendors.size() - 1)];
      t.supplier = v.abbreviation;
      t.account = v.accounts[0];
      t.category = kExpense;
      t.amount = clamp_amount(std::exp(std::log(40000.0) + 0.8 * rng.normal()));
      if (rng.chance(0.5)) t.po = "STANDING " + std::to_string(rng.between(10, 99));
      if (rng.chance(0.5)) t.supp_inv_no = "MONTHLY";
      t.notes = kBillNotes[rng.between(0, 5)];
    } else {
      const PayerPlan& payer = p.payers[rng.between(0, p.payers.size() - 1)];
      t.supplier = payer.name;
      t.account = payer.account;
      t.category = kIncome;
      t.amount = clamp_amount(std::exp(std::log(80000.0) + 0.6 * rng.normal()));
      t.pmt_type = rng.chance(0.5) ? "ACH" : "CHECK";
      t.inv_no = static_cast<int32_t>(rng.between(100, 999));
      t.notes = kReceiptNotes[rng.between(0, 2)];
    }
    p.templates.push_back(std::move(t));
  }
}

// The repayment accounts and templates of the loans; called when the loan is posted, so the
// account takes the next free number of its series as posting would give it.
void post_loan_account(Plan& p, int loan) {
  LoanPlan& l = p.loans[loan];
  char type = l.direction == 'R' ? 'E' : 'R';
  int16_t next = 1;
  for (auto& a : p.accounts)
    if (a.type == type) next = std::max<int16_t>(next, a.number + 1);
  l.account = static_cast<int>(p.accounts.size());
  p.accounts.push_back({type, next, l.name, type == 'E' ? &p.lpm : &p.lpr, "N"});
  TemplatePlan t{};
  t.type = type;
  t.supplier = l.name;
  t.account = l.account;
  t.category = kLoan;
  t.amount = l.payment;
  t.posted = 'A';
  t.age = static_cast<int16_t>(std::min(28, date_day(p.first + l.post_day)));
  t.first_month = -1;  // starts the month after posting
  t.loan = loan;
  t.notes = "Loan payment";
  if (type == 'R') t.pmt_type = "CHECK";
  p.templates.push_back(std::move(t));
}

class Planner {
 public:
  Planner(Plan& p, int64_t n, Rng& rng) : p_(p), n_(n), rng_(rng) {}

  void run() {
    int days = p_.last - p_.first + 1;
    int64_t scheduled = estimate_scheduled();
    int64_t regular = std::max<int64_t>(0, n_ - scheduled);
    // Business days carry the work; weekends a little.
    std::vector<double> weight(days);
    double total = 0;
    for (int d = 0; d < days; ++d) {
      int wd = weekday(p_.first + d);
      weight[d] = wd == 0 ? 0.1 : wd == 6 ? 0.3 : 1.0;
      total += weight[d];
    }
    p_.txs.reserve(static_cast<size_t>(n_ + 64));
    due_bills_.assign(days + 1, 0);
    due_receipts_.assign(days + 1, 0);
    for (const auto& b : p_.banks) bank_target_ += b.target;
    double cum = 0;
    int64_t made = 0;
    for (int d = 0; d < days; ++d) {
      Date day = p_.first + d;
      unsettled_bills_ -= due_bills_[d];
      unsettled_receipts_ -= due_receipts_[d];
      post_loans(d, day);
      post_templates(day);
      cum += weight[d];
      int64_t upto = std::llround(static_cast<double>(regular) * cum / total);
      for (; made < upto; ++made) ordinary(day);
    }
  }

 private:
  int64_t estimate_scheduled() const {
    int months = kYears * 12;
    int64_t s = static_cast<int64_t>(p_.loans.size()) * (1 + months / 2) +
                static_cast<int64_t>(p_.templates.size()) * months;
    return std::min<int64_t>(s, n_ / 2);
  }

  // A settled item joins the open batch of its key (vendor and pay day, or deposit day), or
  // starts one when there is none or it is full.
  int32_t batch_for(BatchKind kind, int32_t party, Date date, int limit) {
    uint64_t key = (static_cast<uint64_t>(kind) << 60) ^ (static_cast<uint64_t>(static_cast<uint32_t>(party)) << 24) ^
                   static_cast<uint64_t>(date);
    auto it = open_batches_.find(key);
    if (it != open_batches_.end() && p_.batches[it->second].items < limit) return it->second;
    int32_t b = static_cast<int32_t>(p_.batches.size());
    Batch nb{};
    nb.date = date;
    nb.kind = kind;
    nb.party = party;
    if (kind == kCheck && rng_.chance(0.2))
      nb.reason = static_cast<uint8_t>(1 + rng_.between(0, check_reasons().size() - 1));
    p_.batches.push_back(nb);
    open_batches_[key] = b;
    return b;
  }

  void join(int32_t tx, int32_t b) {
    Tx& t = p_.txs[tx];
    Batch& bt = p_.batches[b];
    t.batch = b;
    t.paid_date = bt.date;
    bt.amount += t.type == 'E' ? -int64_t{t.amount} : int64_t{t.amount};
    bt.items += 1;
    bt.last_item = tx;
  }

  // Decides whether a new item is settled, and when: bills at the first pay run (Tuesdays and
  // Fridays) after their terms, receipts on the day or the next business day. Some are left
  // open: more of the recent ones, a few old ones, and every one whose day falls after the end.
  void settle(int32_t tx, int terms) {
    Tx& t = p_.txs[tx];
    int64_t& open = t.type == 'E' ? p_.open_bills : p_.open_receipts;
    int age = p_.last - t.inv_date;
    double p_open = 0.075 + 0.3 * std::exp(-age / 60.0);
    Date when;
    if (t.type == 'E') {
      when = next_weekday_on_or_after(t.inv_date + terms, {2, 5});
    } else {
      when = t.inv_date + (rng_.chance(0.4) ? 0 : 1);
      while (weekday(when) == 0 || weekday(when) == 6) ++when;
    }
    bool leave_open = when > p_.last || rng_.chance(p_open);
    if (leave_open && open + t.amount > kOpenCap) {
      if (when > p_.last) when = p_.last;  // the open totals must fit DECIMAL(9,2)
      leave_open = false;
    }
    // Settled on the day it is entered: in the bank at once (today's dues are already counted).
    if (leave_open || when > t.inv_date) {
      (t.type == 'E' ? unsettled_bills_ : unsettled_receipts_) += t.amount;
      if (!leave_open) (t.type == 'E' ? due_bills_ : due_receipts_)[when - p_.first] += t.amount;
    }
    if (leave_open) {
      open += t.amount;
      return;
    }
    if (t.type == 'E')
      join(tx, batch_for(kCheck, t.party, when, kBillsPerCheck));
    else
      join(tx, batch_for(kDeposit, 0, when, kReceiptsPerDeposit));
  }

  int32_t push(Tx t) {
    p_.txs.push_back(t);
    if (t.type == 'E') {
      ++p_.stats.bills;
      net_ -= t.amount;
    } else {
      ++p_.stats.receipts;
      net_ += t.amount;
    }
    return static_cast<int32_t>(p_.txs.size() - 1);
  }

  void post_loans(int d, Date day) {
    for (size_t i = 0; i < p_.loans.size(); ++i) {
      LoanPlan& l = p_.loans[i];
      if (l.post_day != d) continue;
      post_loan_account(p_, static_cast<int>(i));
      l.balance = l.amount;
      Tx t{};
      t.inv_date = day;
      t.amount = static_cast<int32_t>(l.amount);
      t.party = kLoanBase + static_cast<int32_t>(i);
      t.account = -1;
      t.type = l.direction == 'R' ? 'R' : 'E';
      t.category = kLoan;
      t.pmt = 1;  // "CHECK"
      int32_t tx = push(t);
      Batch b{};
      b.date = day;
      b.kind = kLoanLine;
      b.party = t.party;
      b.bank = 0;  // the loan form's bank: the operating account
      p_.batches.push_back(b);
      join(tx, static_cast<int32_t>(p_.batches.size() - 1));
    }
  }

  void post_templates(Date day) {
    int month_index = (date_year(day) - date_year(p_.first)) * 12 + date_month(day) - date_month(p_.first);
    for (size_t i = 0; i < p_.templates.size(); ++i) {
      TemplatePlan& t = p_.templates[i];
      int start = t.first_month;
      if (t.loan >= 0) {
        const LoanPlan& l = p_.loans[t.loan];
        if (l.account < 0) continue;  // not posted yet
        Date posted = p_.first + l.post_day;
        start = (date_year(posted) - date_year(p_.first)) * 12 + date_month(posted) - date_month(p_.first) + 1;
        if (month_index >= start + l.term) continue;  // paid off
      }
      if (month_index < start) continue;
      if (t.last_posting && date_month(t.last_posting) == date_month(day) &&
          date_year(t.last_posting) == date_year(day))
        continue;
      bool due = t.posted == 'A' ? date_day(day) >= t.age
                                 : date_day(day) >= t.age && rng_.chance(0.15);
      if (!due) continue;
      t.last_posting = day;
      Tx x{};
      x.inv_date = day;
      x.amount = static_cast<int32_t>(t.amount);
      x.account = static_cast<int16_t>(t.account);
      x.tmpl = static_cast<int16_t>(i);
      x.type = t.type;
      x.category = t.category;
      if (t.loan >= 0)
        x.party = kLoanBase + t.loan;
      else if (t.type == 'E')
        x.party = vendor_index(t.supplier);
      else
        x.party = 0;
      int32_t tx = push(x);
      int terms = t.type == 'E' && x.party < kTypedBase ? p_.vendors[x.party].terms : 5;
      settle(tx, terms);
      if (t.loan >= 0 && p_.txs[tx].batch >= 0) p_.loans[t.loan].balance -= t.amount;
    }
  }

  int32_t vendor_index(const std::string& abbreviation) {
    for (size_t i = 0; i < p_.vendors.size(); ++i)
      if (p_.vendors[i].abbreviation == abbreviation) return static_cast<int32_t>(i);
    return 0;
  }

  void ordinary(Date day) {
    Tx t{};
    t.inv_date = day;
    int terms = 0;
    if (rng_.chance(0.6)) {
      t.type = 'E';
      t.category = kExpense;
      double big = rng_.chance(1.0 / 5000) ? std::exp(std::log(2'000'000.0) + 0.8 * rng_.normal()) : 0;
      if (rng_.chance(0.03)) {
        int k = static_cast<int>(rng_.between(0, std::size(kTypedVendors) - 1));
        t.party = kTypedBase + k;
        t.account = static_cast<int16_t>(p_.expense[rng_.skewed(p_.expense.size(), 1.5)]);
        t.amount = static_cast<int32_t>(big ? clamp_amount(big) : clamp_amount(std::exp(std::log(2500.0) + 0.7 * rng_.normal())));
        terms = 0;
      } else {
        int32_t v = static_cast<int32_t>(rng_.skewed(kVendors, 2.2));
        const VendorPlan& vp = p_.vendors[v];
        t.party = v;
        t.account = static_cast<int16_t>(vp.accounts[rng_.between(0, vp.accounts.size() - 1)]);
        t.amount = static_cast<int32_t>(big ? clamp_amount(big) : clamp_amount(vp.scale * std::exp(std::log(4500.0) + 1.0 * rng_.normal())));
        terms = vp.terms;
        if (rng_.chance(0.3)) t.po = static_cast<int32_t>(++po_counter_);
        if (rng_.chance(0.8)) t.supp_inv = static_cast<int32_t>(rng_.between(1000, 9'999'999));
      }
      if (rng_.chance(0.08)) t.note = static_cast<uint8_t>(1 + rng_.between(0, bill_notes().size() - 1));
    } else {
      t.type = 'R';
      t.category = kIncome;
      int32_t payer = static_cast<int32_t>(rng_.skewed(kPayers, 1.6));
      const PayerPlan& pp = p_.payers[payer];
      t.party = payer;
      t.account = static_cast<int16_t>(rng_.chance(0.8) ? pp.account : p_.receipt[rng_.skewed(p_.receipt.size(), 1.8)]);
      // Steers income so the money in the banks stays near its target: balances then stay
      // realistic and within their fields however many records the book has.
      int64_t in_banks = net_ + unsettled_bills_ - unsettled_receipts_;
      double steer = std::clamp(1.0 + static_cast<double>(bank_target_ - in_banks) / (2.0 * bank_target_), 0.3, 3.0);
      t.amount = static_cast<int32_t>(clamp_amount(pp.scale * steer * std::exp(std::log(6500.0) + 0.9 * rng_.normal())));
      double u = rng_.uniform();
      int k = 0;
      for (double acc = kPaymentTypes[0].weight; k + 1 < kPaymentTypeCount && u >= acc; acc += kPaymentTypes[++k].weight) {
      }
      t.pmt = static_cast<uint8_t>(k + 1);
      if (rng_.chance(0.7)) t.inv_no = static_cast<int32_t>(++invoice_counter_);
      if (rng_.chance(0.05)) t.note = static_cast<uint8_t>(1 + rng_.between(0, receipt_notes().size() - 1));
    }
    int32_t tx = push(t);
    settle(tx, terms);
  }

  Plan& p_;
  int64_t n_;
  Rng& rng_;
  int64_t net_ = 0;  // receipts less bills, all entered so far
  // Entered but not yet settled as of the day being made (open, or settled on a later day),
  // and what settles on each day of the book.
  int64_t unsettled_bills_ = 0, unsettled_receipts_ = 0;
  std::vector<int64_t> due_bills_, due_receipts_;
  int64_t bank_target_ = 1;
  int64_t po_counter_ = 40000;
  int64_t invoice_counter_ = 10000;
  std::unordered_map<uint64_t, int32_t> open_batches_;
};

// Numbers the batches in date order, gives each a bank, a check number, its running balance
// and its statement, and stamps the items with what their batch got.
void finish_batches(Plan& p, Rng& rng) {
  auto& bs = p.batches;
  p.batch_order.resize(bs.size());
  for (size_t i = 0; i < bs.size(); ++i) p.batch_order[i] = static_cast<int32_t>(i);
  std::stable_sort(p.batch_order.begin(), p.batch_order.end(), [&](int32_t a, int32_t b) {
    if (bs[a].date != bs[b].date) return bs[a].date < bs[b].date;
    return bs[a].kind < bs[b].kind;
  });
  int32_t seq = 0;
  for (int32_t b : p.batch_order) {
    Batch& bt = bs[b];
    bt.seq = ++seq;
    if (bt.kind != kLoanLine) {
      // Each bank by its share, the share leaning towards the banks that are above their
      // target for checks and below it for deposits, so every balance hovers round its target.
      double w[8];
      double total = 0;
      for (size_t k = 0; k < p.banks.size(); ++k) {
        const BankPlan& bk = p.banks[k];
        double dev = static_cast<double>(bk.balance - bk.target) / static_cast<double>(bk.band);
        double lean = std::clamp(bt.kind == kCheck ? dev : -dev, -8.0, 8.0);
        w[k] = (bt.kind == kCheck ? bk.weight_out : bk.weight_in) * std::exp(lean);
        total += w[k];
      }
      double u = rng.uniform() * total;
      int pick = static_cast<int>(p.banks.size()) - 1;
      for (size_t k = 0; k < p.banks.size(); ++k) {
        if (u < w[k]) { pick = static_cast<int>(k); break; }
        u -= w[k];
      }
      bt.bank = pick;
    }
    BankPlan& bank = p.banks[bt.bank];
    // Checks and loans given carry the next check number; a loan received carries the number
    // proposed for the next check, which the next check then passes.
    if (bt.kind == kCheck || bt.kind == kLoanLine) bt.check = bank.next_check++;
    bank.balance += bt.amount;
    if (std::llabs(bank.balance) > money_limit(9))
      throw std::runtime_error("generated bank balance does not fit DECIMAL(9,2)");
    bt.balance = bank.balance;
    // Cleared on the first month-end statement after the bank saw it; the statement of the
    // end month is not in yet, and now and then a check is never cashed.
    int lag = bt.kind == kCheck ? static_cast<int>(rng.between(2, 25)) : static_cast<int>(rng.between(0, 3));
    Date cleared = bt.date + lag;
    Date st = month_end(cleared);
    bool stray = bt.kind == kCheck && rng.chance(0.002);
    bt.statement = (st <= p.last_statement && !stray) ? st : 0;
  }
  p.last_seq = seq;
  for (auto& t : p.txs) {
    if (t.batch < 0) continue;
    t.statement = bs[t.batch].statement;
  }
}

void make_plan(Plan& p, int64_t n, uint64_t seed) {
  const std::vector<TypeRow>& types = p.types;
  const TypeRow* lpm = find_type(types, "LTRANS", "LPM");
  const TypeRow* lpr = find_type(types, "LTRANS", "LPR");
  if (!lpm || !lpr) throw std::runtime_error("the seeded account types lack LPM or LPR");
  // Posting names the repayment account's type by these fixed descriptions.
  p.lpm = *lpm;
  p.lpm.description = "Loan Pmt Made";
  p.lpr = *lpr;
  p.lpr.description = "Loan Pmt Received";
  Rng rng(seed);
  p.last = book_end_date();
  p.first = date_of(date_month(p.last) + 1, 1, date_year(p.last) - kYears);
  p.last_statement = date_of(date_month(p.last), 0, date_year(p.last));
  plan_accounts(p, types, rng);
  plan_parties(p, rng);
  plan_banks(p, types, n);
  plan_loans(p, n);
  plan_templates(p, n, rng);
  Planner(p, n, rng).run();
  finish_batches(p, rng);
}

// ---- writing through the record layer -------------------------------------------------------

template <class F>
void check(F& file, const char* what) {
  if (file.error())
    throw std::runtime_error(std::string("generator: ") + what + " in " + std::string(file.name()) +
                             ": " + std::to_string(file.error()) + " " + file.error_text());
}

std::string right10(const std::string& s) { return s.size() > 10 ? s.substr(0, 10) : s; }

std::vector<TypeRow> read_types(RecordFile<Fillin2>& f) {
  std::vector<TypeRow> rows;
  f.set();
  while (!f.eof()) {
    f.next();
    check(f, "reading the types");
    const Fillin2& r = f.rec;
    rows.push_back({r.CODE, r.TRANS, r.DESCRIPTION, r.ANSWERL, r.ANSWER1, r.DBCR});
  }
  return rows;
}

// Rewrites the seeded FILLINS record named `name` (found by FIL:FILLL) through `change`.
template <class Fn>
void update_seeded(RecordFile<Fillins>& f, const char* name, const char* code, Fn change) {
  f.clear();
  if (code) {
    f.rec.CODE = code;
    f.get(FIL_FILLCODE);
  } else {
    f.rec.ANSWERL = name;
    f.get(FIL_FILLL);
  }
  check(f, "finding a seeded record");
  change(f.rec);
  f.put();
  check(f, "rewriting a seeded record");
}

std::string po_text(int32_t po) { return po ? "PO" + std::to_string(po) : std::string(); }

void write_book(Books& b, const Plan& p) {
  // FILLINS: banks, payment types, vendors, loans; then the seeded SEQ and summary records.
  auto& fil = b.FILLINS;
  for (const auto& bank : p.banks) {
    fil.clear();
    fil.rec.CODE = "BANK";
    fil.rec.ANSWERL = bank.name;
    fil.rec.DESCRIPTION = bank.kind->trans;
    fil.rec.TRANS = bank.kind->answerl;
    fil.rec.BALANCE = Money::from_cents(bank.balance);
    fil.add();
    check(fil, "adding a bank");
  }
  for (const auto& pt : kPaymentTypes) {
    fil.clear();
    fil.rec.CODE = "PMTTYPE";
    fil.rec.ANSWERL = pt.code;
    fil.rec.DESCRIPTION = pt.description;
    fil.add();
    check(fil, "adding a payment type");
  }
  for (const auto& v : p.vendors) {
    fil.clear();
    fil.rec.CODE = "SUPPL";
    fil.rec.DESCRIPTION = "SUPPLIER";
    fil.rec.ANSWERL = v.abbreviation;
    fil.rec.LONG_DESC = v.full_name;
    fil.add();
    check(fil, "adding a vendor");
  }
  for (const auto& l : p.loans) {
    fil.clear();
    fil.rec.CODE = "LOAN";
    fil.rec.ANSWERL = l.name;
    fil.rec.LONG_DESC = l.description;
    fil.rec.ANSWER1 = std::string(1, l.direction);
    fil.rec.TRANS = l.direction == 'G' ? "ASSET" : "LIABILITY";
    fil.rec.LOAN_AMT = Money::from_cents(l.amount);
    fil.rec.LOAN_RATE = Money::from_cents(l.rate);
    fil.rec.TERM = l.term;
    fil.rec.MONTH_PMT = Money::from_cents(l.payment);
    fil.rec.SEQ_NO = l.account >= 0 ? 1 : 0;
    if (l.account >= 0) {
      fil.rec.LOAN_ACC = p.accounts[l.account].number;
      fil.rec.LOAN_DESC = p.accounts[l.account].description.substr(0, 15);
    }
    fil.rec.BALANCE = Money::from_cents(l.balance);
    fil.add();
    check(fil, "adding a loan");
  }
  update_seeded(fil, nullptr, "SEQ", [&](Fillins& r) { r.SEQ_NO = p.last_seq; });
  update_seeded(fil, "Out Bills", nullptr, [&](Fillins& r) { r.BALANCE = Money::from_cents(p.open_bills); });
  update_seeded(fil, "Out Recept", nullptr, [&](Fillins& r) { r.BALANCE = Money::from_cents(p.open_receipts); });

  // ACCOUNTS, in the order they were made (the loans' accounts when the loans were posted).
  auto& acc = b.ACCOUNTS;
  for (const auto& a : p.accounts) {
    acc.clear();
    acc.rec.TYPE = std::string(1, a.type);
    acc.rec.ACCOUNT = a.number;
    acc.rec.DESCRIPTION = a.description;
    acc.rec.ACCDESCR = a.kind->description;
    acc.rec.DBCR = a.kind->dbcr;
    acc.rec.TRANS = a.kind->answerl;
    acc.rec.TRANS_EXT = a.kind->trans;
    acc.rec.TAX_DED = a.tax_ded;
    acc.add();
    check(acc, "adding an account");
  }

  // TRANSHLD: every template, with the date of its last posting.
  auto& tra = b.TRANSHLD;
  for (const auto& t : p.templates) {
    tra.clear();
    tra.rec.TYPE = std::string(1, t.type);
    tra.rec.SUPPLIER = t.supplier;
    tra.rec.PO = t.po;
    tra.rec.SUPP_INV_NO = t.supp_inv_no;
    tra.rec.INV_NO = t.inv_no;
    tra.rec.AMOUNT = Money::from_cents(t.amount);
    tra.rec.ACCOUNT = p.accounts[t.account].number;
    tra.rec.POSTED = std::string(1, t.posted);
    tra.rec.AGE = t.age;
    tra.rec.STATEMENT = t.last_posting;
    tra.rec.PMT_TYPE = t.pmt_type;
    tra.rec.TRANS = kCategoryText[t.category];
    tra.rec.NOTES = t.notes;
    tra.add();
    check(tra, "adding a template");
  }

  // TRANSACT, in the order the records were entered.
  auto& exp = b.TRANSACT;
  std::vector<std::string> bank_names;
  for (const auto& bank : p.banks) bank_names.push_back(bank.name);
  for (const Tx& t : p.txs) {
    Transact& r = exp.rec;
    exp.clear();
    r.TYPE = t.type == 'E' ? "E" : "R";
    r.INV_DATE = t.inv_date;
    r.AMOUNT = Money::from_cents(t.amount);
    r.ACCOUNT = t.account >= 0 ? p.accounts[t.account].number : 0;
    r.TRANS = kCategoryText[t.category];
    if (t.pmt) r.PMT_TYPE = kPaymentTypes[t.pmt - 1].code;
    r.INV_NO = t.inv_no;
    if (t.party >= kLoanBase) {
      const LoanPlan& l = p.loans[t.party - kLoanBase];
      r.SUPPLIER = l.name;
      if (t.tmpl < 0) r.NOTES = l.direction == 'R' ? "Loan received" : "Loan given";
    } else if (t.party >= kTypedBase) {
      r.SUPPLIER = kTypedVendors[t.party - kTypedBase];
    } else if (t.type == 'E') {
      r.SUPPLIER = p.vendors[t.party].abbreviation;
    } else {
      r.SUPPLIER = p.payers[t.party].name;
    }
    if (t.tmpl >= 0) {
      const TemplatePlan& tp = p.templates[t.tmpl];
      r.SUPPLIER = tp.supplier;
      r.PO = tp.po;
      r.SUPP_INV_NO = tp.supp_inv_no;
      r.INV_NO = tp.inv_no;
      r.PMT_TYPE = tp.pmt_type;
      r.NOTES = tp.notes;
    } else {
      r.PO = po_text(t.po);
      if (t.supp_inv) r.SUPP_INV_NO = std::to_string(t.supp_inv);
      if (t.note) r.NOTES = t.type == 'E' ? bill_notes()[t.note - 1] : receipt_notes()[t.note - 1];
    }
    if (t.batch >= 0) {
      const Batch& bt = p.batches[t.batch];
      r.PAID_DATE = bt.date;
      r.BANK = bank_names[bt.bank];
      r.SEQ_NO = bt.seq;
      r.STATEMENT = bt.statement;
      if (t.type == 'E') r.CHECK = bt.check;
    }
    exp.add();
    check(exp, "adding a bill or receipt");
  }

  // BANKACC: one line per batch, in bank-book order.
  auto& ban = b.BANKACC;
  for (int32_t bi : p.batch_order) {
    const Batch& bt = p.batches[bi];
    const Tx& last = p.txs[bt.last_item];
    Bankacc& r = ban.rec;
    ban.clear();
    r.BANK = bank_names[bt.bank];
    r.DATE = bt.date;
    r.AMOUNT = Money::from_cents(bt.amount);
    r.BALANCE = Money::from_cents(bt.balance);
    r.STATEMENT = bt.statement;
    r.SEQ_NO = bt.seq;
    r.CHECK = bt.check;
    switch (bt.kind) {
      case kDeposit:
        r.TYPE = "R";
        r.TOWHOM = "DEPOSIT";
        r.NO_ITEMS = static_cast<int16_t>(bt.items);
        break;
      case kCheck: {
        r.TYPE = "E";
        r.TRANS = kCategoryText[last.category];
        // The payee as the check form finds it: the first FILLINS record named like the
        // vendor (its first 10 characters), its full name or else its name; else the text.
        std::string vendor;
        std::string payee;
        if (last.party >= kLoanBase) {
          vendor = p.loans[last.party - kLoanBase].name;
          payee = p.loans[last.party - kLoanBase].description;
        } else if (last.party >= kTypedBase) {
          vendor = right10(kTypedVendors[last.party - kTypedBase]);
          payee = vendor;
        } else {
          vendor = p.vendors[last.party].abbreviation;
          payee = p.vendors[last.party].full_name.empty() ? vendor : p.vendors[last.party].full_name;
        }
        r.TOWHOM = payee;
        if (bt.reason) r.REASON = check_reasons()[bt.reason - 1];
        break;
      }
      case kLoanLine: {
        const LoanPlan& l = p.loans[bt.party - kLoanBase];
        r.TYPE = l.direction == 'R' ? "R" : "E";
        r.TOWHOM = l.name;
        r.REASON = l.direction == 'R' ? "LOAN RECEIVED" : "LOAN GIVEN";
        r.TRANS = "LOAN";
        break;
      }
    }
    ban.add();
    check(ban, "adding a bank-book line");
  }
}

}  // namespace

BookStats generate_book(const std::filesystem::path& dir, int64_t n, uint64_t seed) {
  namespace fs = std::filesystem;
  if (n < 1) throw std::runtime_error("generator: the number of transactions must be at least 1");
  for (const char* f : {"TRANSACT.DAT", "ACCOUNTS.DAT", "FILLINS.DAT", "BANKACC.DAT", "TRANSHLD.DAT", "FILLIN2.DAT"})
    if (fs::exists(dir / f))
      throw std::runtime_error("generator: " + dir.string() + " already holds data files (" + f +
                               "); give an empty or new directory");
  fs::create_directories(dir);

  Books b(dir);
  for (File* f : b.all) {
    f->create();
    check(*f, "creating the file");
  }
  auto t0 = std::chrono::steady_clock::now();
  Plan p;
  p.types = read_types(b.FILLIN2);
  make_plan(p, n, seed);
  auto t1 = std::chrono::steady_clock::now();
  {
    Transaction tx(b.db);
    write_book(b, p);
    tx.commit();
  }
  auto t2 = std::chrono::steady_clock::now();

  BookStats s = p.stats;
  s.transactions = static_cast<int64_t>(p.txs.size());
  for (const Tx& t : p.txs)
    if (t.batch < 0) ++(t.type == 'E' ? s.open_bills : s.open_receipts);
  s.bank_lines = static_cast<int64_t>(p.batches.size());
  s.accounts = static_cast<int64_t>(p.accounts.size());
  s.vendors = static_cast<int64_t>(p.vendors.size());
  s.templates = static_cast<int64_t>(p.templates.size());
  s.loans = static_cast<int64_t>(p.loans.size());
  std::map<std::pair<int, Date>, int> statements;
  for (const Batch& bt : p.batches)
    if (bt.statement) statements[{bt.bank, bt.statement}] = 1;
  s.statements = static_cast<int64_t>(statements.size());
  s.plan_seconds = std::chrono::duration<double>(t1 - t0).count();
  s.write_seconds = std::chrono::duration<double>(t2 - t1).count();
  return s;
}

}  // namespace gen
