// Opening the six files as start-up does: missing files created and seeded, damaged keys found
// and rebuilt, foreign or wrongly keyed files refused untouched, the enciphered FILLINS, the
// directory lock, and all-or-nothing after a kill in the middle of a multi-record transaction.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <set>

#include "store/db_impl.h"
#include "store_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs statements on one data file with the plain engine, as an outside tool would.
void raw_exec(const fs::path& file, const std::string& sql, const std::string& key = "") {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  if (!key.empty()) sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

int64_t raw_int(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  int64_t v = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    v = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return v;
}

// Overwrites the root page of one key (an index of `file`) with garbage, as a wrecked disk would.
void wreck_key_page(const fs::path& file, const std::string& index) {
  int64_t root = raw_int(file, "SELECT rootpage FROM sqlite_master WHERE name='" + index + "'");
  int64_t size = raw_int(file, "PRAGMA page_size");
  ASSERT_GT(root, 1);
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp((root - 1) * size);
  std::string junk(size, '\x5a');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// A run that dies (SIGKILL) just after rewriting the first record of file `which`.
void die_after_writing(const fs::path& dir, int which) {
  pid_t child = fork();
  if (child == 0) {
    Books b(dir);
    for (File* f : b.all)
      if (f->open() != 0) _exit(3);
    b.all[which]->set();
    b.all[which]->next();
    b.all[which]->put();
    if (b.all[which]->error() != 0) _exit(4);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
}

// Two keys of ACCOUNTS of the same shape swap their index trees: every index row stays valid on
// its own, so only the full integrity check sees that the keys no longer match their records.
void swap_account_keys(const fs::path& dir) {
  fs::path acc = dir / "ACCOUNTS.DAT";
  int64_t a = raw_int(acc, "SELECT rootpage FROM sqlite_master WHERE name='ACC_ACC_TRANS'");
  int64_t d = raw_int(acc, "SELECT rootpage FROM sqlite_master WHERE name='ACC_ACCDES'");
  raw_exec(acc, "PRAGMA writable_schema=ON;"
                "UPDATE sqlite_master SET rootpage=" + std::to_string(d) + " WHERE name='ACC_ACC_TRANS';"
                "UPDATE sqlite_master SET rootpage=" + std::to_string(a) + " WHERE name='ACC_ACCDES';");
}

void add_accounts(const fs::path& dir, int n) {
  Books b(dir);
  for (File* f : b.all) ASSERT_EQ(f->open() == 2 ? f->create() : f->error(), 0) << f->name();
  Transaction t(b.db);
  for (int i = 0; i < n; ++i) {
    b.ACCOUNTS.clear();
    b.ACCOUNTS.rec.TYPE = i % 2 ? "E" : "R";
    b.ACCOUNTS.rec.ACCOUNT = static_cast<int16_t>(i);
    b.ACCOUNTS.rec.DESCRIPTION = "Account " + std::to_string(1000 - i);
    b.ACCOUNTS.rec.TRANS = i % 3 ? "EXPENSE" : "INCOME";
    b.ACCOUNTS.add();
  }
  t.commit();
}

void make_books(const fs::path& dir) {
  Books b(dir);
  open_all(b);
}

int count(File& f) {
  int n = 0;
  f.set();
  while (!f.eof()) { f.next(); ++n; }
  return n;
}

TEST(Files, MissingFilesAreReportedThenCreatedAndSeededOnce) {
  TempDir dir;
  {
    Books b(dir.path);
    for (File* f : b.all) {
      EXPECT_EQ(f->open(), 2) << f->name();
      EXPECT_EQ(f->error_text(), "FILE NOT FOUND");
      EXPECT_FALSE(fs::exists(dir.path / (std::string(f->name()) + ".DAT")));
      EXPECT_EQ(f->create(), 0) << f->error_text();
      EXPECT_EQ(f->error_text(), "");
    }
    EXPECT_EQ(b.FILLINS.create(), 0) << "an open file is left alone";
  }
  Books b(dir.path);
  for (File* f : b.all) ASSERT_EQ(f->open(), 0) << f->name() << f->error_text();
  auto& fil = b.FILLINS;
  fil.clear();
  fil.rec.CODE = "SEQ";
  fil.get(FIL_FILLCODE);
  EXPECT_EQ(fil.error(), 0);
  EXPECT_EQ(fil.rec.SEQ_NO, 0);
  fil.set();
  fil.next();
  EXPECT_EQ(fil.rec.CODE, "SEQ") << "the SEQ record comes first in physical order";
  for (auto [name, side] : {std::pair{"Out Bills", "LIABILITY"}, {"Out Recept", "ASSET"}}) {
    fil.clear();
    fil.rec.ANSWERL = name;
    fil.get(FIL_FILLL);
    EXPECT_EQ(fil.error(), 0) << name;
    EXPECT_EQ(fil.rec.TRANS, side) << name;
  }
  EXPECT_EQ(count(fil), 3) << "reopening seeds nothing twice";
  struct Type { const char *code, *trans, *series, *cat; };
  for (Type t : {Type{"RTRANS", "Sales", "R", "INCOME"}, {"RTRANS", "Oth Income", "R", "INCOME"},
                 {"ETRANS", "Mat Exp", "E", "EXPENSE"}, {"ETRANS", "Op Exp", "E", "EXPENSE"},
                 {"LTRANS", "LPM", "E", "LOAN"}, {"LTRANS", "LPR", "R", "LOAN"},
                 {"BANK", "Checking", "", "ASSET"}, {"BANK", "CreditCard", "", "LIABILITY"}}) {
    auto& f2 = b.FILLIN2;
    f2.clear();
    f2.rec.CODE = t.code;
    f2.rec.TRANS = t.trans;
    f2.get(FL2_FL2TRANS);
    EXPECT_EQ(f2.error(), 0) << t.trans;
    EXPECT_EQ(f2.rec.ANSWER1, t.series) << t.trans;
    EXPECT_EQ(f2.rec.ANSWERL, t.cat) << t.trans;
    EXPECT_FALSE(f2.rec.DESCRIPTION.empty()) << t.trans;
  }
}

// A run that dies creating a file leaves it empty (its creation rolled back); the next start
// reports it missing and makes it again, seeded, instead of refusing it for ever.
TEST(Files, AFileLeftEmptyByARunThatDiedCreatingItIsMadeAgain) {
  for (const char* name : {"TRANSACT", "ACCOUNTS", "FILLINS", "BANKACC", "TRANSHLD", "FILLIN2"}) {
    TempDir dir;
    make_books(dir.path);
    fs::path p = dir.path / (std::string(name) + ".DAT");
    fs::remove(p);
    std::ofstream{p};
    Books b(dir.path);
    for (File* f : b.all) {
      bool empty = f->name() == name;
      EXPECT_EQ(f->open(), empty ? 2 : 0) << name << " " << f->name() << ": " << f->error_text();
      if (empty) {
        EXPECT_EQ(f->create(), 0) << name << ": " << f->error_text();
      }
    }
    b.FILLINS.clear();
    b.FILLINS.rec.CODE = "SEQ";
    b.FILLINS.get(FIL_FILLCODE);
    EXPECT_EQ(b.FILLINS.error(), 0) << name;
    EXPECT_GT(count(b.FILLIN2), 0) << name << ": the account and bank types";
  }
  // A file that is not empty is never created over.
  TempDir dir;
  make_books(dir.path);
  Books b(dir.path);
  EXPECT_EQ(b.ACCOUNTS.create(), 93);
}

// Atomic commits over several files need a rollback journal and full syncs on every attached
// file: the pragmas are per file, and the connection is remade when the main file is rebuilt.
TEST(Files, EveryFileRunsARollbackJournalWithExtraSync) {
  TempDir dir;
  make_books(dir.path);
  // A wrecked key page of TRANSACT makes its rebuild copy the file and remake the connection.
  fs::path tra = dir.path / "TRANSACT.DAT";
  wreck_key_page(tra, "EXP_SEQ");
  Books b(dir.path);
  for (File* f : b.all) ASSERT_EQ(f->open(), 0) << f->name();
  auto inode = [&] {
    struct stat st {};
    stat(tra.c_str(), &st);
    return st.st_ino;
  };
  ino_t before = inode();
  for (bool rebuilt : {false, true}) {
    if (rebuilt) {
      ASSERT_EQ(b.TRANSACT.build(), 0) << b.TRANSACT.error_text();
      ASSERT_NE(inode(), before) << "the rebuild did not copy the file";
    }
    sqlite3* conn = b.db.impl().conn;
    for (File* f : b.all) {
      std::string schema = f == &b.TRANSACT ? "main" : std::string(f->name());
      for (auto [pragma, want] : {std::pair{"journal_mode", "delete"}, {"synchronous", "3"}}) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(conn, ("PRAGMA \"" + schema + "\"." + pragma).c_str(), -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), want)
            << f->name() << " " << pragma << (rebuilt ? " after a rebuild" : "");
        sqlite3_finalize(s);
      }
    }
  }
}

TEST(Files, AFillinsWithoutItsSeqRecordGetsItBackOnOpen) {
  TempDir dir;
  {
    Books b(dir.path);
    open_all(b);
    auto& fil = b.FILLINS;
    fil.clear();
    fil.rec.CODE = "SEQ";
    fil.get(FIL_FILLCODE);
    fil.remove();
    ASSERT_EQ(fil.error(), 0);
  }
  Books b(dir.path);
  ASSERT_EQ(b.FILLINS.open(), 0);
  b.FILLINS.clear();
  b.FILLINS.rec.CODE = "SEQ";
  b.FILLINS.get(FIL_FILLCODE);
  EXPECT_EQ(b.FILLINS.error(), 0);
  EXPECT_EQ(count(b.FILLINS), 3);
}

TEST(Files, FillinsHoldsNoReadableTextOnDiskWhileOthersArePlain) {
  TempDir dir;
  {
    Books b(dir.path);
    open_all(b);
    b.FILLINS.clear();
    b.FILLINS.rec.ANSWERL = "ZQVENDOR";
    b.FILLINS.rec.LONG_DESC = "Zanzibar Quarry Supplies";
    b.FILLINS.add();
    b.ACCOUNTS.clear();
    b.ACCOUNTS.rec.DESCRIPTION = "Zanzibar Rent";
    b.ACCOUNTS.add();
  }
  std::string fil = file_bytes(dir.path / "FILLINS.DAT");
  ASSERT_GT(fil.size(), 0u);
  for (const char* word : {"ZQVENDOR", "Zanzibar", "Out Bills", "SEQ", "FILLINS", "CREATE TABLE"})
    EXPECT_EQ(fil.find(word), std::string::npos) << word;
  EXPECT_NE(file_bytes(dir.path / "ACCOUNTS.DAT").find("Zanzibar Rent"), std::string::npos);

  // Enciphered too when it is the first file of the connection.
  TempDir alone;
  {
    Books b(alone.path);
    ASSERT_EQ(b.FILLINS.create(), 0);
  }
  EXPECT_EQ(file_bytes(alone.path / "FILLINS.DAT").find("Out Bills"), std::string::npos);
  Books b(alone.path);
  EXPECT_EQ(b.FILLINS.open(), 0) << b.FILLINS.error_text();
  EXPECT_EQ(count(b.FILLINS), 3);
}

TEST(Files, ForeignOrWronglyKeyedFilesAreRefusedUntouched) {
  struct Case { const char* what; const char* file; std::function<void(const fs::path&)> make; int error; };
  const std::vector<Case> cases = {
      {"first file not a database", "TRANSACT.DAT",
       [](const fs::path& p) { std::ofstream(p) << std::string(5000, '\x07'); }, 90},
      {"not a database", "ACCOUNTS.DAT",
       [](const fs::path& p) { std::ofstream(p) << std::string(3000, 'x'); }, 90},
      {"FILLINS under another key", "FILLINS.DAT",
       [](const fs::path& p) { raw_exec(p, "CREATE TABLE FILLINS(x); INSERT INTO FILLINS VALUES(1);", "some other key"); },
       90},
      {"plain FILLINS", "FILLINS.DAT",
       [](const fs::path& p) { raw_exec(p, "CREATE TABLE FILLINS(x); INSERT INTO FILLINS VALUES(1);"); }, 90},
      {"another layout", "BANKACC.DAT", [](const fs::path& p) { raw_exec(p, "CREATE TABLE BANKACC(x);"); }, 47},
  };
  for (const Case& c : cases) {
    TempDir dir;
    make_books(dir.path);
    fs::path p = dir.path / c.file;
    fs::remove(p);
    c.make(p);
    std::string before = file_bytes(p);
    {
      Books b(dir.path);
      for (File* f : b.all) {
        int e = f->open();
        if (std::string(f->name()) + ".DAT" == c.file) {
          EXPECT_EQ(e, c.error) << c.what << ": " << f->error_text();
          EXPECT_FALSE(f->is_open()) << c.what;
        } else {
          EXPECT_EQ(e, 0) << c.what << " " << f->name() << ": " << f->error_text();
        }
      }
    }
    EXPECT_EQ(file_bytes(p), before) << c.what;
    EXPECT_FALSE(fs::exists(p.string() + "-journal")) << c.what;
  }
}

TEST(Files, AMissingKeyIsReportedAndRebuilt) {
  TempDir dir;
  {
    Books b(dir.path);
    open_all(b);
    for (int i = 0; i < 50; ++i) {
      b.BANKACC.clear();
      b.BANKACC.rec.BANK = "FIRST";
      b.BANKACC.rec.CHECK = 1000 - i;
      b.BANKACC.add();
    }
  }
  raw_exec(dir.path / "BANKACC.DAT", "DROP INDEX BAN_BANK_BAL;");
  {
    Books b(dir.path);
    for (File* f : b.all) {
      int e = f->open();
      EXPECT_EQ(e, f == &b.BANKACC ? 46 : 0) << f->name();
    }
    EXPECT_EQ(b.BANKACC.error_text(), "KEY FILE MUST BE REBUILT");
    ASSERT_EQ(b.BANKACC.build(), 0) << b.BANKACC.error_text();
    std::vector<int32_t> checks;
    b.BANKACC.set(BAN_BANK_BAL);
    while (!b.BANKACC.eof()) { b.BANKACC.next(); checks.push_back(b.BANKACC.rec.CHECK); }
    ASSERT_EQ(checks.size(), 50u);
    EXPECT_TRUE(std::is_sorted(checks.begin(), checks.end()));
  }
  Books b(dir.path);
  EXPECT_EQ(b.TRANSACT.open(), 0);
  EXPECT_EQ(b.BANKACC.open(), 0);
}

// Index contents that no longer match their records are invisible to the schema; they are found
// by the integrity check that follows an unclean end of the last run.
TEST(Files, KeysThatNoLongerMatchAreFoundAfterAnUncleanEndAndRebuilt) {
  for (bool wreck_page : {false, true}) {
    TempDir dir;
    add_accounts(dir.path, 300);
    die_after_writing(dir.path, 1);
    fs::path acc = dir.path / "ACCOUNTS.DAT";
    if (!wreck_page) {
      swap_account_keys(dir.path);
    } else {
      wreck_key_page(acc, "ACC_ACCDES");
    }
    Books b(dir.path);
    EXPECT_TRUE(b.db.previous_run_unclean());
    ASSERT_EQ(b.TRANSACT.open(), 0);
    ASSERT_EQ(b.ACCOUNTS.open(), 46) << wreck_page << " " << b.ACCOUNTS.error_text();
    ASSERT_EQ(b.ACCOUNTS.build(), 0) << wreck_page << " " << b.ACCOUNTS.error_text();
    std::vector<std::string> names;
    b.ACCOUNTS.clear();
    b.ACCOUNTS.rec.TYPE = "E";
    b.ACCOUNTS.set_at(ACC_ACCDES);
    while (!b.ACCOUNTS.eof()) {
      b.ACCOUNTS.next();
      if (b.ACCOUNTS.rec.TYPE != "E") break;
      names.push_back(b.ACCOUNTS.rec.DESCRIPTION);
    }
    EXPECT_EQ(names.size(), 150u) << wreck_page;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << wreck_page;
    b.ACCOUNTS.clear();
    b.ACCOUNTS.add();
    EXPECT_GT(b.ACCOUNTS.pointer(), 300) << "pointers stay unique after a rebuild";
  }
}

// The check owed to a file the last run died writing is not forgotten by a run that never got
// to open that file: one killed right after start, one that ended without opening it.
TEST(Files, ACheckOwedAfterAnUncleanEndOutlivesRunsThatNeverOpenedTheFile) {
  TempDir dir;
  add_accounts(dir.path, 40);
  die_after_writing(dir.path, 1);
  swap_account_keys(dir.path);
  pid_t child = fork();
  if (child == 0) {
    Books killed_early(dir.path);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  {
    Books short_run(dir.path);
    ASSERT_EQ(short_run.TRANSACT.open(), 0);
  }
  {
    Books b(dir.path);
    EXPECT_FALSE(b.db.previous_run_unclean());
    ASSERT_EQ(b.TRANSACT.open(), 0);
    ASSERT_EQ(b.ACCOUNTS.open(), 46) << b.ACCOUNTS.error_text();
    ASSERT_EQ(b.ACCOUNTS.build(), 0) << b.ACCOUNTS.error_text();
  }
  // Once rebuilt, nothing is owed: the next open is the cheap one and finds nothing.
  swap_account_keys(dir.path);
  Books b(dir.path);
  EXPECT_EQ(b.ACCOUNTS.open(), 0);
}

// TRANSACT is the connection's main file; mending it by copy remakes the connection while the
// other files stay open and positioned.
TEST(Files, AWreckedKeyOfTheFirstFileIsRebuiltWhileTheOthersStayOpen) {
  TempDir dir;
  {
    Books b(dir.path);
    open_all(b);
    Transaction t(b.db);
    for (int i = 0; i < 400; ++i) {
      b.TRANSACT.clear();
      b.TRANSACT.rec.TYPE = "E";
      b.TRANSACT.rec.SUPPLIER = "V" + std::to_string(997 * i % 400);
      b.TRANSACT.add();
    }
    for (int i = 1; i <= 3; ++i) {
      b.ACCOUNTS.clear();
      b.ACCOUNTS.rec.TYPE = "E";
      b.ACCOUNTS.rec.ACCOUNT = static_cast<int16_t>(i);
      b.ACCOUNTS.add();
    }
    t.commit();
  }
  die_after_writing(dir.path, 0);
  fs::path tra = dir.path / "TRANSACT.DAT";
  wreck_key_page(tra, "EXP_SUPPLY_SUPPL");
  Books b(dir.path);
  ASSERT_EQ(b.TRANSACT.open(), 46);
  for (File* f : b.all)
    if (f != &b.TRANSACT) {
      ASSERT_EQ(f->open(), 0) << f->name();
    }
  b.ACCOUNTS.set(ACC_ACC_KEY);
  b.ACCOUNTS.next();
  ASSERT_EQ(b.ACCOUNTS.rec.ACCOUNT, 1);
  ASSERT_EQ(b.TRANSACT.build(), 0) << b.TRANSACT.error_text();
  std::vector<std::string> names;
  b.TRANSACT.set(EXP_SUPPLY_SUPPL);
  while (!b.TRANSACT.eof()) { b.TRANSACT.next(); names.push_back(b.TRANSACT.rec.SUPPLIER); }
  EXPECT_EQ(names.size(), 400u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  b.ACCOUNTS.next();
  EXPECT_EQ(b.ACCOUNTS.rec.ACCOUNT, 2) << "the walk of another file goes on";
  b.FILLINS.clear();
  b.FILLINS.rec.CODE = "SEQ";
  b.FILLINS.get(FIL_FILLCODE);
  EXPECT_EQ(b.FILLINS.error(), 0) << "the enciphered file is attached again with its key";
}

TEST(Files, ASecondCopyIsRefusedAndAKilledOneDoesNotBlock) {
  TempDir dir;
  {
    Db first(dir.path);
    try {
      Db second(dir.path);
      ADD_FAILURE() << "a second copy was let in";
    } catch (const StoreError& e) {
      EXPECT_STREQ(e.what(), "DATA FILES IN USE BY ANOTHER COPY OF THE PROGRAM");
    }
  }
  pid_t child = fork();
  if (child == 0) {
    Db held(dir.path);
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  Db next(dir.path);
  EXPECT_TRUE(next.previous_run_unclean());
}

// Each transaction of the child adds one bank line and kBills bills under the next batch number
// and raises the SEQ record to it; killed anywhere, the books hold whole batches only.
TEST(Files, AKillInTheMiddleOfATransactionLeavesAllOrNothing) {
  constexpr int kBills = 100, kTrials = 12;
  TempDir dir;
  make_books(dir.path);
  for (int trial = 0; trial < kTrials; ++trial) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();  // before this process touches the files again
    if (child == 0) {
      close(pipefd[0]);
      Books b(dir.path);
      for (File* f : b.all)
        if (f->open() != 0 && f->build() != 0) _exit(3);
      bool told = false, committed = false;
      for (;;) {
        Transaction t(b.db);
        auto& fil = b.FILLINS;
        fil.clear();
        fil.rec.CODE = "SEQ";
        fil.get(FIL_FILLCODE);
        int32_t seq = ++fil.rec.SEQ_NO;
        fil.put();
        b.BANKACC.clear();
        b.BANKACC.rec.BANK = "FIRST";
        b.BANKACC.rec.SEQ_NO = seq;
        b.BANKACC.rec.TOWHOM = std::string(40, 'p');
        b.BANKACC.add();
        for (int i = 0; i < kBills; ++i) {
          b.TRANSACT.clear();
          b.TRANSACT.rec.TYPE = "E";
          b.TRANSACT.rec.SEQ_NO = seq;
          b.TRANSACT.rec.NOTES = std::string(40, 'n');
          b.TRANSACT.add();
          if (!told && i == kBills / 2) {
            // The parent starts its clock in the middle of the first transaction.
            if (write(pipefd[1], "x", 1) != 1) _exit(4);
            told = true;
          }
        }
        t.commit();
        if (!committed) {
          // Tells the parent that one batch is on disk.
          if (write(pipefd[1], "c", 1) != 1) _exit(4);
          committed = true;
        }
      }
    }
    close(pipefd[1]);
    char c;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    // The last trial waits for a committed batch, so the test never passes on rollbacks alone.
    if (trial == kTrials - 1) {
      ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    }
    usleep(trial * 15000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipefd[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

    Books b(dir.path);
    for (File* f : b.all) ASSERT_EQ(f->open(), 0) << f->name() << ": " << f->error_text();
    b.FILLINS.clear();
    b.FILLINS.rec.CODE = "SEQ";
    b.FILLINS.get(FIL_FILLCODE);
    int32_t seq = b.FILLINS.rec.SEQ_NO;
    std::set<int32_t> lines;
    b.BANKACC.set();
    while (!b.BANKACC.eof()) { b.BANKACC.next(); lines.insert(b.BANKACC.rec.SEQ_NO); }
    std::map<int32_t, int> bills;
    b.TRANSACT.set(EXP_SEQ);
    while (!b.TRANSACT.eof()) { b.TRANSACT.next(); bills[b.TRANSACT.rec.SEQ_NO]++; }
    EXPECT_EQ(static_cast<int32_t>(lines.size()), seq) << "trial " << trial;
    EXPECT_EQ(static_cast<int32_t>(bills.size()), seq) << "trial " << trial;
    for (auto [s, n] : bills) EXPECT_EQ(n, kBills) << "batch " << s << " trial " << trial;
    if (!lines.empty()) {
      EXPECT_EQ(*lines.rbegin(), seq);
    }
  }
}

}  // namespace
