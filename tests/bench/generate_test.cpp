// Tests of the data-set generator: a small generated book (about 2,000 transactions), read back
// through the record layer, must obey the rules the program keeps: batch numbers tie each
// bank-book line to exactly the records it settled, running balances recompute in bank-book
// order, each bank's FIL:BALANCE is its last balance, the summary records hold the open totals,
// loans hold their amount less the settled repayments, and every amount fits its field. Each test
// generates its own book in its own temporary directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "gen/generate.h"
#include "store/books.h"
#include "store/record_file.h"

namespace fs = std::filesystem;

namespace {

fs::path make_temp_dir() {
  std::string tmpl = (fs::temp_directory_path() / "tv-gen-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  return tmpl;
}

// The six files of a directory, opened through the record layer.
struct Book : Books {
  explicit Book(const fs::path& dir) : Books(dir) {
    if (File* f = open_or_create_all())
      throw std::runtime_error(std::string(f->name()) + " would not open: " + f->error_text());
  }
};

// Every record of a file in physical order.
template <class R>
std::vector<R> all_of(RecordFile<R>& f) {
  std::vector<R> out;
  f.set();
  while (!f.eof()) {
    f.next();
    EXPECT_EQ(f.error(), 0) << f.error_text();
    out.push_back(f.rec);
  }
  return out;
}

// Every record of a file in the order of a key.
template <class R>
std::vector<R> all_by(RecordFile<R>& f, const Key& k) {
  std::vector<R> out;
  f.set(k);
  while (!f.eof()) {
    f.next();
    out.push_back(f.rec);
  }
  return out;
}

class GeneratedBook : public ::testing::Test {
 protected:
  static constexpr int64_t kSize = 2000;
  void SetUp() override {
    dir_ = make_temp_dir() / "book";
    stats_ = gen::generate_book(dir_, kSize, 7);
    book_ = std::make_unique<Book>(dir_);
  }
  void TearDown() override {
    book_.reset();
    fs::remove_all(dir_.parent_path());
  }
  const Fillins* fillins_named(const std::vector<Fillins>& all, const std::string& name) {
    for (const auto& f : all)
      if (f.ANSWERL == name) return &f;
    return nullptr;
  }

  fs::path dir_;
  gen::BookStats stats_;
  std::unique_ptr<Book> book_;
};

TEST_F(GeneratedBook, HasTheReferenceDataOfARealBook) {
  auto fillins = all_of(book_->FILLINS);
  std::map<std::string, int> kinds;
  for (const auto& f : fillins) kinds[f.CODE]++;
  EXPECT_EQ(kinds["BANK"], 3);
  EXPECT_GE(kinds["SUPPL"], 450);
  EXPECT_GE(kinds["PMTTYPE"], 3);
  EXPECT_GE(kinds["LOAN"], 2);
  EXPECT_EQ(kinds["SEQ"], 1);
  EXPECT_NE(fillins_named(fillins, "Out Bills"), nullptr);
  EXPECT_NE(fillins_named(fillins, "Out Recept"), nullptr);

  // Vendors: an abbreviation, "SUPPLIER", mostly a full name; FILLINS names are distinct.
  std::set<std::string> names;
  int with_full_name = 0;
  for (const auto& f : fillins) {
    EXPECT_TRUE(names.insert(f.ANSWERL).second) << "two FILLINS records named " << f.ANSWERL;
    if (f.CODE != "SUPPL") continue;
    EXPECT_EQ(f.DESCRIPTION, "SUPPLIER");
    EXPECT_FALSE(f.ANSWERL.empty());
    with_full_name += !f.LONG_DESC.empty();
  }
  EXPECT_GT(with_full_name, kinds["SUPPL"] * 9 / 10);

  // Banks carry a seeded bank type and its side.
  std::map<std::string, std::string> bank_types;
  for (const auto& t : all_of(book_->FILLIN2))
    if (t.CODE == "BANK") bank_types[t.TRANS] = t.ANSWERL;
  for (const auto& f : fillins) {
    if (f.CODE != "BANK") continue;
    ASSERT_TRUE(bank_types.count(f.DESCRIPTION)) << f.ANSWERL << " has type " << f.DESCRIPTION;
    EXPECT_EQ(f.TRANS, bank_types[f.DESCRIPTION]);
  }

  // Accounts: about 250 in both series, each with a seeded type copied whole.
  std::map<std::pair<std::string, std::string>, Fillin2> types;
  for (const auto& t : all_of(book_->FILLIN2)) types[{t.CODE, t.TRANS}] = t;
  auto accounts = all_of(book_->ACCOUNTS);
  EXPECT_GE(accounts.size(), 240u);
  EXPECT_LE(accounts.size(), 260u);
  std::map<std::string, int> per_series, loan_types;
  for (const auto& a : accounts) {
    per_series[a.TYPE]++;
    EXPECT_GE(a.ACCOUNT, 1);
    EXPECT_LE(a.ACCOUNT, 999);
    std::string code = a.TRANS == "LOAN" ? "LTRANS" : a.TYPE == "E" ? "ETRANS" : "RTRANS";
    auto it = types.find({code, a.TRANS_EXT});
    ASSERT_NE(it, types.end()) << a.DESCRIPTION << " has type " << a.TRANS_EXT;
    EXPECT_EQ(a.TRANS, it->second.ANSWERL);
    EXPECT_EQ(a.TYPE, it->second.ANSWER1);
    if (a.TRANS == "LOAN") loan_types[a.TRANS_EXT]++;
  }
  EXPECT_GE(per_series["E"], 100);
  EXPECT_GE(per_series["R"], 60);
  EXPECT_GE(loan_types["LPM"], 1);
  EXPECT_GE(loan_types["LPR"], 1);
  EXPECT_FALSE(all_of(book_->TRANSHLD).empty());
}

TEST_F(GeneratedBook, EveryBankLineSettlesExactlyTheRecordsOfItsBatch) {
  auto lines = all_of(book_->BANKACC);
  auto records = all_of(book_->TRANSACT);
  ASSERT_GT(lines.size(), 100u);
  EXPECT_NEAR(static_cast<double>(records.size()), kSize, kSize * 0.1);

  std::map<std::pair<std::string, int32_t>, std::vector<const Transact*>> by_batch;
  for (const auto& r : records)
    if (r.SEQ_NO != 0) by_batch[{r.TYPE, r.SEQ_NO}].push_back(&r);

  std::set<int32_t> numbers;
  size_t settled_seen = 0;
  for (const auto& l : lines) {
    EXPECT_TRUE(numbers.insert(l.SEQ_NO).second) << "batch " << l.SEQ_NO << " used twice";
    auto it = by_batch.find({l.TYPE, l.SEQ_NO});
    ASSERT_NE(it, by_batch.end()) << "line of batch " << l.SEQ_NO << " settled nothing";
    int64_t sum = 0;
    for (const Transact* r : it->second) {
      sum += r->AMOUNT.cents();
      EXPECT_EQ(r->PAID_DATE, l.DATE);
      EXPECT_EQ(r->BANK, l.BANK);
      EXPECT_EQ(r->STATEMENT, l.STATEMENT);
      EXPECT_EQ(r->CHECK, l.TYPE == "E" ? l.CHECK : 0);
      EXPECT_EQ(r->LEFTMARK, "");
      EXPECT_EQ(r->RIGHTMARK, "");
    }
    settled_seen += it->second.size();
    EXPECT_EQ(l.AMOUNT.cents(), l.TYPE == "E" ? -sum : sum) << "batch " << l.SEQ_NO;
    if (l.TOWHOM == "DEPOSIT") { EXPECT_EQ(l.NO_ITEMS, static_cast<int>(it->second.size())); }
    EXPECT_EQ(l.RIGHTMARK, "");
  }
  // No settled record without its line, and the SEQ record holds the last number handed out.
  size_t settled = 0;
  for (const auto& kv : by_batch) settled += kv.second.size();
  EXPECT_EQ(settled, settled_seen);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), static_cast<int32_t>(lines.size()));
  auto& fil = book_->FILLINS;
  fil.clear();
  fil.rec.CODE = "SEQ";
  fil.get(FIL_FILLCODE);
  ASSERT_EQ(fil.error(), 0);
  EXPECT_EQ(fil.rec.SEQ_NO, static_cast<int32_t>(lines.size()));

  // A check number is never handed out twice in a bank; batch numbers rise with the date.
  std::set<std::pair<std::string, int32_t>> checks;
  for (const auto& l : lines)
    if (l.CHECK) { EXPECT_TRUE(checks.insert({l.BANK, l.CHECK}).second) << l.BANK << " check " << l.CHECK; }
  auto by_seq = all_by(book_->BANKACC, BAN_BANK_KEY);
  std::map<int32_t, Date> date_of_seq;
  for (const auto& l : by_seq) date_of_seq[l.SEQ_NO] = l.DATE;
  Date prev = 0;
  for (const auto& [seq, date] : date_of_seq) {
    EXPECT_GE(date, prev) << "batch " << seq;
    prev = date;
  }
}

// The check form's payee: the first FILLINS record named like the vendor (the first 10
// characters of EXP:SUPPLIER), its full name or else its name; the vendor text when none.
TEST_F(GeneratedBook, ChecksArePaidToThePayeeTheCheckFormFinds) {
  auto fillins = all_of(book_->FILLINS);
  std::map<std::pair<std::string, int32_t>, std::string> vendor_of_batch;
  for (const auto& r : all_of(book_->TRANSACT))
    if (r.TYPE == "E" && r.SEQ_NO) vendor_of_batch[{r.TYPE, r.SEQ_NO}] = r.SUPPLIER.substr(0, 10);
  int checks = 0, typed = 0, blank_full_name = 0;
  for (const auto& l : all_of(book_->BANKACC)) {
    if (l.TYPE != "E" || l.REASON == "LOAN GIVEN") continue;
    ++checks;
    std::string vendor = vendor_of_batch.at({l.TYPE, l.SEQ_NO});
    std::string payee = vendor;
    if (const Fillins* f = fillins_named(fillins, vendor)) {
      payee = f->LONG_DESC.empty() ? f->ANSWERL : f->LONG_DESC;
      blank_full_name += f->LONG_DESC.empty();
    } else {
      ++typed;
    }
    EXPECT_EQ(l.TOWHOM, payee) << "check " << l.CHECK << " of " << l.BANK;
  }
  EXPECT_GT(checks, 500);
  EXPECT_GT(typed, 0) << "no bill names a vendor typed on the form";
  EXPECT_GT(blank_full_name, 0) << "no vendor without a full name was paid";
}

// Every template was posted as a bill or receipt on its last posting date (TRA:STATEMENT), with
// its vendor, amount, account and category.
TEST_F(GeneratedBook, TemplatesRecordTheirLastPosting) {
  std::set<std::tuple<std::string, std::string, int32_t, int64_t, int16_t, std::string>> posted;
  for (const auto& r : all_of(book_->TRANSACT))
    posted.emplace(r.TYPE, r.SUPPLIER, r.INV_DATE, r.AMOUNT.cents(), r.ACCOUNT, r.TRANS);
  auto templates = all_of(book_->TRANSHLD);
  ASSERT_GE(templates.size(), 3u);
  for (const auto& t : templates) {
    EXPECT_TRUE(t.POSTED == "A" || t.POSTED == "M") << t.SUPPLIER;
    if (t.POSTED == "A") { EXPECT_GT(t.AGE, 0) << t.SUPPLIER; }
    ASSERT_NE(t.STATEMENT, 0) << t.SUPPLIER << " was never posted";
    EXPECT_TRUE(posted.count({t.TYPE, t.SUPPLIER, t.STATEMENT, t.AMOUNT.cents(), t.ACCOUNT, t.TRANS}))
        << t.SUPPLIER << " has no record of its last posting";
  }
}

TEST_F(GeneratedBook, RunningBalancesRecomputeInBankBookOrder) {
  auto fillins = all_of(book_->FILLINS);
  std::map<std::string, int64_t> running;
  std::map<std::string, int> count;
  for (const auto& l : all_by(book_->BANKACC, BAN_BANK_KEY)) {
    running[l.BANK] += l.AMOUNT.cents();
    count[l.BANK]++;
    EXPECT_EQ(l.BALANCE.cents(), running[l.BANK]) << l.BANK << " line of batch " << l.SEQ_NO;
    EXPECT_TRUE(l.TYPE == "E" ? l.AMOUNT.cents() < 0 : l.AMOUNT.cents() > 0) << "batch " << l.SEQ_NO;
  }
  int banks = 0;
  for (const auto& f : fillins) {
    if (f.CODE != "BANK") continue;
    ++banks;
    EXPECT_GT(count[f.ANSWERL], 0) << f.ANSWERL << " has no bank book";
    EXPECT_EQ(f.BALANCE.cents(), running[f.ANSWERL]) << f.ANSWERL;
  }
  EXPECT_EQ(banks, 3);
  EXPECT_EQ(running.size(), 3u) << "a line names a bank that has no record";
}

TEST_F(GeneratedBook, StatementsClearOlderLinesAndLeaveRecentOnesOutstanding) {
  auto lines = all_of(book_->BANKACC);
  int outstanding = 0, cleared = 0;
  Date last_cleared = 0;
  for (const auto& l : lines) {
    if (l.STATEMENT == 0) {
      ++outstanding;
      continue;
    }
    ++cleared;
    EXPECT_GE(l.STATEMENT, l.DATE);
    EXPECT_EQ(date_month(l.STATEMENT + 1), date_month(l.STATEMENT) % 12 + 1) << "not a month end";
    EXPECT_LT(l.STATEMENT, gen::book_end_date());
    last_cleared = std::max(last_cleared, l.DATE);
  }
  EXPECT_GT(outstanding, 0);
  EXPECT_GT(cleared, outstanding);
  // The statement of the end month is not in yet: its lines are all outstanding.
  EXPECT_LT(last_cleared, gen::book_end_date() - 3);
}

TEST_F(GeneratedBook, SummaryRecordsHoldTheOpenTotals) {
  int64_t open[2] = {0, 0};
  int count[2] = {0, 0}, total[2] = {0, 0};
  for (const auto& r : all_of(book_->TRANSACT)) {
    int k = r.TYPE == "E" ? 0 : 1;
    ++total[k];
    if (r.PAID_DATE != 0) continue;
    open[k] += r.AMOUNT.cents();
    ++count[k];
    EXPECT_EQ(r.SEQ_NO, 0);
    EXPECT_EQ(r.BANK, "");
    EXPECT_EQ(r.CHECK, 0);
    EXPECT_EQ(r.STATEMENT, 0);
  }
  for (int k : {0, 1}) {
    EXPECT_GT(count[k], total[k] * 5 / 100) << (k ? "receipts" : "bills");
    EXPECT_LT(count[k], total[k] * 16 / 100) << (k ? "receipts" : "bills");
  }
  auto fillins = all_of(book_->FILLINS);
  EXPECT_EQ(fillins_named(fillins, "Out Bills")->BALANCE.cents(), open[0]);
  EXPECT_EQ(fillins_named(fillins, "Out Recept")->BALANCE.cents(), open[1]);
}

TEST_F(GeneratedBook, LoansHoldTheirAmountLessSettledRepayments) {
  auto records = all_of(book_->TRANSACT);
  for (const auto& l : all_of(book_->FILLINS)) {
    if (l.CODE != "LOAN") continue;
    EXPECT_EQ(l.SEQ_NO, 1) << l.ANSWERL << " is not posted";
    std::string repaid_by = l.ANSWER1 == "R" ? "E" : "R";
    int64_t paid = 0;
    int posting = 0;
    for (const auto& r : records) {
      if (r.TRANS != "LOAN") continue;
      if (r.ACCOUNT == 0 && r.SUPPLIER == l.ANSWERL) {
        ++posting;  // the loan's own bill or receipt
        EXPECT_EQ(r.TYPE, l.ANSWER1 == "R" ? "R" : "E");
        EXPECT_EQ(r.AMOUNT, l.LOAN_AMT);
        EXPECT_NE(r.SEQ_NO, 0);
      }
      if (r.TYPE == repaid_by && r.ACCOUNT == l.LOAN_ACC && r.PAID_DATE != 0) paid += r.AMOUNT.cents();
    }
    EXPECT_EQ(posting, 1) << l.ANSWERL;
    EXPECT_GT(paid, 0) << l.ANSWERL << " was never repaid";
    EXPECT_EQ(l.BALANCE.cents(), l.LOAN_AMT.cents() - paid) << l.ANSWERL;
    // Its repayment account exists, named after it.
    auto& acc = book_->ACCOUNTS;
    acc.clear();
    acc.rec.TYPE = repaid_by;
    acc.rec.ACCOUNT = l.LOAN_ACC;
    acc.get(ACC_ACC_KEY);
    ASSERT_EQ(acc.error(), 0) << l.ANSWERL;
    EXPECT_EQ(acc.rec.DESCRIPTION, l.ANSWERL);
    EXPECT_EQ(acc.rec.TRANS_EXT, l.ANSWER1 == "R" ? "LPM" : "LPR");
  }
}

TEST_F(GeneratedBook, AmountsFitTheirFieldsAndAccountsExist) {
  std::set<std::pair<std::string, int>> accounts;
  for (const auto& a : all_of(book_->ACCOUNTS)) accounts.insert({a.TYPE, a.ACCOUNT});
  for (const auto& r : all_of(book_->TRANSACT)) {
    EXPECT_GT(r.AMOUNT.cents(), 0);
    EXPECT_TRUE(fits(r.AMOUNT, 7));
    EXPECT_TRUE(r.TYPE == "E" || r.TYPE == "R");
    EXPECT_GT(r.INV_DATE, 0);
    EXPECT_LE(r.INV_DATE, gen::book_end_date());
    EXPECT_TRUE(r.PAID_DATE == 0 || r.PAID_DATE >= r.INV_DATE);
    EXPECT_FALSE(r.SUPPLIER.empty());
    if (r.ACCOUNT != 0) { EXPECT_TRUE(accounts.count({r.TYPE, r.ACCOUNT})) << r.TYPE << r.ACCOUNT; }
  }
  for (const auto& f : all_of(book_->FILLINS)) EXPECT_TRUE(fits(f.BALANCE, 9)) << f.ANSWERL;
}

// Two books from the same seed are the same record for record; another seed gives another book.
TEST(GenerateBook, IsDeterministicPerSeed) {
  fs::path root = make_temp_dir();
  gen::generate_book(root / "a", 300, 11);
  gen::generate_book(root / "b", 300, 11);
  gen::generate_book(root / "c", 300, 12);
  auto dump = [](const fs::path& dir) {
    Book b(dir);
    std::vector<std::tuple<std::string, int32_t, int32_t, int64_t, int32_t, std::string>> rows;
    for (const auto& r : all_of(b.TRANSACT))
      rows.emplace_back(r.SUPPLIER, r.INV_DATE, r.PAID_DATE, r.AMOUNT.cents(), r.SEQ_NO, r.NOTES);
    for (const auto& l : all_of(b.BANKACC))
      rows.emplace_back(l.BANK + l.TOWHOM, l.DATE, l.STATEMENT, l.BALANCE.cents(), l.CHECK, l.REASON);
    return rows;
  };
  auto a = dump(root / "a");
  EXPECT_EQ(a, dump(root / "b"));
  EXPECT_NE(a, dump(root / "c"));
  fs::remove_all(root);
}

TEST(GenerateBook, RefusesADirectoryThatHoldsDataFiles) {
  fs::path root = make_temp_dir();
  gen::generate_book(root, 50, 1);
  auto before = fs::file_size(root / "TRANSACT.DAT");
  try {
    gen::generate_book(root, 50, 1);
    FAIL() << "a second book was written over the first";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("already holds data files"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs::file_size(root / "TRANSACT.DAT"), before);
  fs::remove_all(root);
}

}  // namespace
