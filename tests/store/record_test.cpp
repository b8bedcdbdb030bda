// The keyed record layer's reading and writing: key order, positioning and walking, rewriting
// while walking, unique keys, deleted pointers, refused values and transactions.
#include <gtest/gtest.h>

#include <algorithm>

#include "store/db_impl.h"
#include "store_fixture.h"

namespace {

class RecordTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<Books> b;
  void SetUp() override {
    b = std::make_unique<Books>(dir.path);
    open_all(*b);
  }
  void add_account(int16_t n) {
    auto& a = b->ACCOUNTS;
    a.clear();
    a.rec.TYPE = "E";
    a.rec.ACCOUNT = n;
    a.add();
  }
  int64_t add_bill(const std::string& supplier, int16_t account, int32_t paid = 0,
                   const std::string& mark = "") {
    auto& t = b->TRANSACT;
    t.clear();
    t.rec.TYPE = "E";
    t.rec.SUPPLIER = supplier;
    t.rec.ACCOUNT = account;
    t.rec.PAID_DATE = paid;
    t.rec.RIGHTMARK = mark;
    t.rec.AMOUNT = Money::from_cents(100);
    t.add();
    EXPECT_EQ(t.error(), 0) << t.error_text();
    return t.pointer();
  }
};

TEST_F(RecordTest, KeyOrderIsFixedWidthBytesThenNumbersThenEntryOrder) {
  // Added out of order; the expected walk order of EXP:SUPPLY_ACC is by account (numerically,
  // negatives first), then supplier over its full width, then entry order.
  int64_t p_b10 = add_bill("B", 10);
  int64_t p_a_b = add_bill("A B", 3);
  int64_t p_ab = add_bill("AB", 3);
  int64_t p_a = add_bill("A", 3);
  int64_t p_neg = add_bill("Z", -5);
  int64_t p_a2 = add_bill("A", 3);
  int64_t p_low = add_bill("a", 3);
  int64_t p_9 = add_bill("A", 9);
  std::vector<int64_t> want = {p_neg, p_a, p_a2, p_a_b, p_ab, p_low, p_9, p_b10};
  EXPECT_EQ(walk(b->TRANSACT, EXP_SUPPLY_ACC), want);
  std::reverse(want.begin(), want.end());
  EXPECT_EQ(walk_back(b->TRANSACT, EXP_SUPPLY_ACC), want);
}

TEST_F(RecordTest, MarkedRecordsComeBeforeBlankOnes) {
  int64_t blank1 = add_bill("X", 1);
  int64_t marked = add_bill("Y", 1, 0, std::string(kRightMark));
  int64_t blank2 = add_bill("Z", 1);
  EXPECT_EQ(walk(b->TRANSACT, EXP_EXPMARK), (std::vector<int64_t>{marked, blank1, blank2}));
  b->TRANSACT.get(marked);
  EXPECT_EQ(b->TRANSACT.rec.RIGHTMARK, "\x10");
}

TEST_F(RecordTest, SetAtGivesTheRecordAtThePositionBothWays) {
  auto& t = b->TRANSACT;
  int64_t p1 = add_bill("A", 1), p2 = add_bill("A", 2), p2b = add_bill("A", 2), p4 = add_bill("A", 4);
  struct Case { int16_t account; int64_t next, prev; };
  // An exact value gives its first record forward and its last backward; a value between records
  // gives the neighbours.
  for (Case c : {Case{2, p2, p2b}, Case{3, p4, p2b}, Case{1, p1, p1}}) {
    t.clear();
    t.rec.TYPE = "E";
    t.rec.ACCOUNT = c.account;
    t.set_at(EXP_BANKTRANS);
    t.next();
    EXPECT_EQ(t.pointer(), c.next) << c.account;
    t.clear();
    t.rec.TYPE = "E";
    t.rec.ACCOUNT = c.account;
    t.set_at(EXP_BANKTRANS);
    t.previous();
    EXPECT_EQ(t.pointer(), c.prev) << c.account;
  }
  // At (value, pointer): the record itself both ways; skip(1) goes past it.
  t.get(p2b);
  t.set_at(EXP_BANKTRANS, p2b);
  EXPECT_FALSE(t.bof());
  t.previous();
  EXPECT_EQ(t.pointer(), p2b);
  t.get(p2b);
  t.set_at(EXP_BANKTRANS, p2b);
  t.skip(1);
  t.next();
  EXPECT_EQ(t.pointer(), p4);
  // After a read, both directions go strictly past it.
  t.previous();
  EXPECT_EQ(t.pointer(), p2b);
  t.previous();
  EXPECT_EQ(t.pointer(), p2);
  // A list's anchor deleted meanwhile: stepping past its (value, pointer) still lands right.
  t.get(p2b);
  std::vector<FieldValue> anchor = t.key_values(EXP_BANKTRANS);
  t.remove();
  for (int dir : {1, -1}) {
    t.clear();
    t.set_key_values(EXP_BANKTRANS, anchor);
    t.set_at(EXP_BANKTRANS, p2b);
    t.skip(dir);
    if (dir > 0) t.next(); else t.previous();
    EXPECT_EQ(t.pointer(), dir > 0 ? p4 : p2) << dir;
  }
}

TEST_F(RecordTest, LowestAndHighestBracketEveryRecordAndEndsReportEof) {
  auto& t = b->TRANSACT;
  std::vector<int64_t> p = {add_bill("", -32768), add_bill("\xF4\x8F\xBF\xBF", 32767),
                            add_bill(std::string(kLeftMark), 0)};
  t.clear(Clear::Lowest);
  t.rec.TYPE = "E";
  t.set_at(EXP_SUPPLY_ACC);
  EXPECT_TRUE(t.bof());
  EXPECT_FALSE(t.eof());
  t.next();
  EXPECT_EQ(t.pointer(), p[0]);
  t.clear(Clear::Highest);
  t.rec.TYPE = "E";
  t.set_at(EXP_SUPPLY_ACC);
  EXPECT_TRUE(t.eof());
  t.next();
  EXPECT_EQ(t.error(), 34);
  EXPECT_EQ(t.error_text(), "END OF FILE");
  t.previous();
  EXPECT_EQ(t.pointer(), p[1]);
  // Highest and Lowest are for positioning only.
  t.clear(Clear::Highest);
  t.add();
  EXPECT_EQ(t.error(), 91);
}

TEST_F(RecordTest, SkipMovesWithoutReadingAndStopsAtTheEnds) {
  auto& t = b->TRANSACT;
  std::vector<int64_t> p;
  for (int i = 0; i < 6; ++i) p.push_back(add_bill("S", static_cast<int16_t>(i)));
  t.set(EXP_BANKTRANS);
  t.skip(2);
  EXPECT_EQ(t.error(), 0);
  t.next();
  EXPECT_EQ(t.pointer(), p[2]);
  // Two steps back from the record read passes p[1] and p[0]; the next read is past p[0].
  t.skip(-2);
  EXPECT_TRUE(t.bof());
  t.next();
  EXPECT_EQ(t.pointer(), p[1]);
  t.skip(10);
  EXPECT_EQ(t.error(), 34);
  EXPECT_TRUE(t.eof());
  t.previous();
  EXPECT_EQ(t.pointer(), p[5]);
  t.skip(-10);
  EXPECT_TRUE(t.bof());
  t.next();
  EXPECT_EQ(t.pointer(), p[0]);
  // Physical order is pointer order.
  t.set();
  t.skip(4);
  t.next();
  EXPECT_EQ(t.pointer(), p[4]);
}

TEST_F(RecordTest, WalkingWhileRewritingTheKeyVisitsEachRecordOnce) {
  auto& t = b->TRANSACT;
  std::vector<int64_t> unpaid;
  for (int i = 0; i < 20; ++i) {
    int64_t p = add_bill("V" + std::to_string(i % 7), 1, i % 4 == 0 ? 500 : 0);
    if (i % 4) unpaid.push_back(p);
  }
  // Paying each unpaid bill moves it out of the walked range of EXP:UNPAIDS; every other
  // unpaid record is deleted as it is read.
  std::vector<int64_t> seen;
  t.clear();
  t.rec.TYPE = "E";
  t.set_at(EXP_UNPAIDS);
  int n = 0;
  while (!t.eof()) {
    t.next();
    if (t.rec.PAID_DATE != 0) break;
    seen.push_back(t.pointer());
    if (n++ % 2) {
      t.remove();
    } else {
      t.rec.PAID_DATE = 700;
      t.put();
    }
    ASSERT_EQ(t.error(), 0) << t.error_text();
  }
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, unpaid);
  t.clear();
  t.rec.TYPE = "E";
  t.get(EXP_PDDT);
  EXPECT_EQ(t.error(), 35) << "no unpaid bill is left";
}

TEST_F(RecordTest, UniqueAccountKeyRefusesDuplicates) {
  auto& a = b->ACCOUNTS;
  auto add = [&](const char* type, int16_t n) {
    a.clear();
    a.rec.TYPE = type;
    a.rec.ACCOUNT = n;
    a.rec.DESCRIPTION = std::string("Acct ") + type;
    a.add();
    return a.error();
  };
  EXPECT_EQ(add("E", 5), 0);
  int64_t e5 = a.pointer();
  EXPECT_EQ(add("R", 5), 0);  // the receipt series is a separate account
  int64_t r5 = a.pointer();
  EXPECT_EQ(add("E", 5), 40);
  EXPECT_EQ(a.error_text(), "CREATES DUPLICATE KEY");
  EXPECT_TRUE(a.duplicate(ACC_ACC_KEY));
  // The record being changed is not its own duplicate; turning it into E/5 is refused.
  a.get(r5);
  EXPECT_FALSE(a.duplicate(ACC_ACC_KEY));
  a.rec.TYPE = "E";
  EXPECT_TRUE(a.duplicate(ACC_ACC_KEY));
  a.put();
  EXPECT_EQ(a.error(), 40);
  a.get(r5);
  EXPECT_EQ(a.rec.TYPE, "R");
  a.clear();
  a.rec.TYPE = "E";
  a.rec.ACCOUNT = 5;
  a.get(ACC_ACC_KEY);
  EXPECT_EQ(a.pointer(), e5);
}

TEST_F(RecordTest, DeletedPointerIsGoneAndNeverReused) {
  auto& t = b->TRANSACT;
  add_bill("A", 1);
  int64_t p = add_bill("B", 2);
  t.get(p);
  t.remove();
  EXPECT_EQ(t.error(), 0);
  EXPECT_EQ(t.pointer(), 0);
  t.get(p);
  EXPECT_EQ(t.error(), 35);
  EXPECT_EQ(t.error_text(), "RECORD NOT FOUND");
  t.put();
  EXPECT_EQ(t.error(), 33);
  EXPECT_EQ(t.error_text(), "RECORD NOT AVAILABLE");
  EXPECT_GT(add_bill("C", 3), p);
}

TEST_F(RecordTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten) {
  struct Case { const char* what; std::function<void(Books&)> fill; int error; const char* text; };
  const std::string e15 = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                          "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 15 characters, 30 bytes
  const std::vector<Case> cases = {
      {"15 chars fit", [](Books& x) { x.TRANSACT.rec.SUPPLIER = "ABCDEFGHIJKLMNO"; }, 0, ""},
      {"16 chars", [](Books& x) { x.TRANSACT.rec.SUPPLIER = "ABCDEFGHIJKLMNOP"; }, 91,
       "VALUE DOES NOT FIT FIELD EXP:SUPPLIER"},
      {"15 two-byte chars", [&](Books& x) { x.TRANSACT.rec.SUPPLIER = e15; }, 0, ""},
      {"16 two-byte chars", [&](Books& x) { x.TRANSACT.rec.SUPPLIER = e15 + "\xC3\xA9"; }, 91,
       "VALUE DOES NOT FIT FIELD EXP:SUPPLIER"},
      {"broken UTF-8", [](Books& x) { x.TRANSACT.rec.PO = "\xC3"; }, 91, "VALUE DOES NOT FIT FIELD EXP:PO"},
      {"surrogate half", [](Books& x) { x.TRANSACT.rec.PO = "\xED\xA0\x80"; }, 91, "VALUE DOES NOT FIT FIELD EXP:PO"},
      {"overlong slash", [](Books& x) { x.TRANSACT.rec.PO = "\xE0\x80\xAF"; }, 91, "VALUE DOES NOT FIT FIELD EXP:PO"},
      {"past U+10FFFF", [](Books& x) { x.TRANSACT.rec.PO = "\xF4\x90\x80\x80"; }, 91, "VALUE DOES NOT FIT FIELD EXP:PO"},
      {"largest amount", [](Books& x) { x.TRANSACT.rec.AMOUNT = Money::from_cents(-9999999); }, 0, ""},
      {"amount too large", [](Books& x) { x.TRANSACT.rec.AMOUNT = Money::from_cents(10000000); }, 91,
       "VALUE DOES NOT FIT FIELD EXP:AMOUNT"},
      {"memo of 41", [](Books& x) { x.TRANSACT.rec.NOTES = std::string(41, 'n'); }, 91,
       "VALUE DOES NOT FIT FIELD EXP:NOTES"},
      {"check number above 16 bits", [](Books& x) { x.TRANSACT.rec.CHECK = 123456; }, 0, ""},
  };
  for (const Case& c : cases) {
    auto& t = b->TRANSACT;
    t.clear();
    t.rec.TYPE = "E";
    c.fill(*b);
    Transact want = t.rec;
    t.add();
    EXPECT_EQ(t.error(), c.error) << c.what;
    EXPECT_EQ(t.error_text(), c.text) << c.what;
    if (c.error == 0) {
      int64_t p = t.pointer();
      t.clear();
      t.get(p);
      EXPECT_EQ(t.rec.SUPPLIER, want.SUPPLIER) << c.what;
      EXPECT_EQ(t.rec.AMOUNT, want.AMOUNT) << c.what;
      EXPECT_EQ(t.rec.CHECK, want.CHECK) << c.what;
    }
  }
  EXPECT_EQ(walk(b->TRANSACT, EXP_SEQ).size(), 4u) << "only the fitting records were stored";
  // Money capacity follows the field: 11 digits for a bank balance, 9 for its amount.
  auto& k = b->BANKACC;
  k.clear();
  k.rec.BALANCE = Money::from_cents(99999999999);
  k.add();
  EXPECT_EQ(k.error(), 0);
  k.rec.AMOUNT = Money::from_cents(1000000000);
  k.put();
  EXPECT_EQ(k.error_text(), "VALUE DOES NOT FIT FIELD BAN:AMOUNT");
  // Generic access refuses a number its member cannot hold.
  k.set_value(k.layout().field_index("NO_ITEMS"), int64_t{40000});
  EXPECT_EQ(k.error(), 91);
  EXPECT_EQ(k.rec.NO_ITEMS, 0);
}

TEST_F(RecordTest, TextIsRightTrimmedAndTheMemoTravelsWithTheRecord) {
  auto& t = b->TRANSACT;
  t.clear();
  t.rec.TYPE = "E";
  t.rec.SUPPLIER = " LEAD";
  t.rec.NOTES = "paid in person";
  t.add();
  int64_t p = t.pointer();
  t.clear();
  t.get(p);
  EXPECT_EQ(t.rec.SUPPLIER, " LEAD");
  EXPECT_EQ(t.rec.NOTES, "paid in person");
  int f = t.layout().field_index("EXP:SUPPLIER");
  EXPECT_EQ(std::get<std::string>(t.value(f)), " LEAD");
  EXPECT_EQ(t.layout().fields[t.layout().memo].name, "EXP:NOTES");
}

TEST_F(RecordTest, TransactionsRollBackUnlessCommittedAndNest) {
  auto& t = b->TRANSACT;
  {
    Transaction outer(b->db);
    add_bill("KEEP", 1);
    try {
      Transaction inner(b->db);
      add_bill("DROP", 2);
      throw std::runtime_error("procedure failed");
    } catch (const std::runtime_error&) {
    }
    outer.commit();
  }
  {
    Transaction lost(b->db);
    add_bill("LOST", 3);
  }
  std::vector<std::string> names;
  t.set(EXP_SUPPLY_SUPPL);
  while (!t.eof()) {
    t.next();
    names.push_back(t.rec.SUPPLIER);
  }
  EXPECT_EQ(names, std::vector<std::string>{"KEEP"});
}

// Disk full in the middle of a procedure: the engine rolls the whole transaction back by
// itself. The writes that follow must not land one by one outside it.
TEST_F(RecordTest, WritesAfterTheEngineRolledBackATransactionAreRefused) {
  sqlite3* conn = b->db.impl().conn;
  auto pragma = [&](const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  };
  {
    Transaction t(b->db);
    add_account(1);
    // TRANSACT (the main file) may not grow: one of the bills below fills the "disk".
    int pages = 0;
    sqlite3_exec(conn, "PRAGMA main.page_count", [](void* p, int, char** v, char**) {
      *static_cast<int*>(p) = std::atoi(v[0]);
      return 0;
    }, &pages, nullptr);
    pragma("PRAGMA main.max_page_count=" + std::to_string(pages));
    auto& x = b->TRANSACT;
    for (int i = 0; i < 1000 && x.error() == 0; ++i) {
      x.clear();
      x.rec.TYPE = "E";
      x.rec.NOTES = std::string(40, 'n');
      x.add();
    }
    ASSERT_EQ(x.error(), 94) << "the disk never filled";
    pragma("PRAGMA main.max_page_count=1073741823");
    add_account(2);
    EXPECT_EQ(b->ACCOUNTS.error(), 94);
    EXPECT_EQ(b->ACCOUNTS.error_text(), "DISK ERROR: TRANSACTION WAS ROLLED BACK");
    EXPECT_THROW(Transaction inner(b->db), StoreError);
    EXPECT_THROW(t.commit(), StoreError);
  }
  EXPECT_TRUE(walk(b->ACCOUNTS, ACC_ACC_KEY).empty());
  EXPECT_TRUE(walk(b->TRANSACT, EXP_SEQ).empty());
  // The next procedure runs normally.
  add_account(3);
  EXPECT_EQ(b->ACCOUNTS.error(), 0);
}

}  // namespace
