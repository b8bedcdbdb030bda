// Start-up, the data-file opening outcomes, the main menu and quitting, through the virtual
// terminal.
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <fstream>

#include "app/frame.h"
#include "support/session_fixture.h"

namespace {

// Keeps line 25 as it was at every flush, to see the notices that start-up shows and clears.
class RecordingTerminal : public VirtualTerminal {
 public:
  void flush() override {
    VirtualTerminal::flush();
    line25.push_back(row_text(25));
  }
  std::vector<std::string> line25;
};

class Frame : public ::testing::Test {
 protected:
  TestDir dir;
  RecordingTerminal vt;
  Screen scr{vt};
  std::unique_ptr<Session> s;
  int status = -1;

  void start() {
    s = std::make_unique<Session>(scr, dir.path);
    s->today = [] { return date_of(12, 12, 2026); };
  }
  // Runs the whole program; false when the script ran out before it ended.
  bool run_program() {
    if (!s) start();
    try {
      status = TVMAIN(*s);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  std::string at(int row, int col, int len) const { return vt.text_at(row, col, len); }
  bool highlighted(int row, int col) const { return vt.attr_at(row, col) & attr::reverse; }
  bool seen_on_line25(const std::string& text) const {
    for (const std::string& l : vt.line25)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

struct Item {
  int row, col;
  const char* text;
};
const Item kItems[] = {
    {7, 13, "All bills"},          {7, 43, "All Receipts"},
    {8, 13, "Unpaid Bills"},       {8, 43, "Undeposited Receipts"},
    {9, 13, "Create reoccurring bills"}, {9, 43, "Create reoccurring receipts"},
    {14, 13, "View bank accounts"}, {14, 43, "View Financial Period"},
    {15, 13, "Balance bank accounts"}, {15, 43, "Balance sheet"},
    {16, 13, "All accounts summary"}, {17, 13, "Reports"},
    {18, 13, "Loans"},             {22, 18, "QUIT"},
};

TEST_F(Frame, EmptyDirectoryIsCreatedSeededAndReachesTheMenu) {
  vt.push_key(K_ENTER);  // past the title
  EXPECT_FALSE(run_program());
  for (const char* f : {"TRANSACT", "ACCOUNTS", "FILLINS", "BANKACC", "TRANSHLD", "FILLIN2"}) {
    EXPECT_TRUE(std::filesystem::exists(dir.path / (std::string(f) + ".DAT"))) << f;
    EXPECT_TRUE(seen_on_line25(std::string("OPENING FILE: ") + f)) << f;
  }
  // The menu with every text where it belongs.
  EXPECT_EQ(at(3, 30, 18), "Korvel   Tallyvane");
  EXPECT_EQ(at(6, 21, 5), "BILLS");
  EXPECT_EQ(at(6, 51, 8), "RECEIPTS");
  EXPECT_EQ(at(13, 17, 13), "BANK ACCOUNTS");
  EXPECT_EQ(at(13, 45, 17), "ACCOUNT SUMMARIES");
  EXPECT_EQ(at(21, 49, 14), "F1 - Find Help");
  EXPECT_EQ(at(22, 45, 24), "Any time ...  Any place!");
  for (const Item& i : kItems)
    EXPECT_EQ(at(i.row, i.col, static_cast<int>(std::string(i.text).size())), i.text) << i.text;
  EXPECT_TRUE(highlighted(7, 13));
  // The seeded records the program relies on are there.
  s->FILLINS.clear();
  s->FIL.ANSWERL = "Out Bills";
  s->FILLINS.get(FIL_FILLL);
  EXPECT_EQ(s->FILLINS.error(), 0);
  EXPECT_EQ(s->FIL.TRANS, "LIABILITY");
}

TEST_F(Frame, HighlightMovesThroughEveryItemInOrderAndWraps) {
  vt.push_key(K_ENTER);
  std::vector<std::pair<int, int>> seen;
  vt.on_read([&](KeyCode) {
    for (const Item& i : kItems)
      if (highlighted(i.row, i.col)) seen.push_back({i.row, i.col});
  });
  for (int i = 0; i < 14; ++i) vt.push_key(K_DOWN);
  vt.push_key(K_UP);
  EXPECT_FALSE(run_program());
  // one reading at the title (nothing highlighted), then one before each key on the menu
  ASSERT_EQ(seen.size(), 15u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(seen[i], std::make_pair(kItems[i].row, kItems[i].col));
  EXPECT_EQ(seen[14], std::make_pair(7, 13));  // past QUIT back to the first item
  EXPECT_TRUE(highlighted(22, 18));            // and back up to QUIT
  EXPECT_FALSE(highlighted(7, 13));
}

TEST_F(Frame, EscOnTheTitleEndsWithoutTheMenu) {
  vt.push_key(K_ESC);
  EXPECT_TRUE(run_program());
  EXPECT_EQ(status, 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(vt.row_text(r).find("Korvel"), std::string::npos);
  EXPECT_EQ(vt.screen_text().find_first_not_of(" \n"), std::string::npos);  // cleared
}

TEST_F(Frame, EscInTheMenuBeepsAndStaysQuitEndsAfterOtherItems) {
  vt.push_keys({K_ENTER, K_ESC, K_ESC});
  // the reports menu (item 12) opens and returns; the highlight stays on it
  for (int i = 0; i < 11; ++i) vt.push_key(K_DOWN);
  vt.push_keys({K_ENTER, K_ESC});
  bool reports_seen = false, still_on_reports = false;
  int reads = 0;
  vt.on_read([&](KeyCode) {
    ++reads;
    if (reads == 16) reports_seen = vt.screen_text().find("REPORTS") != std::string::npos &&
                                    vt.screen_text().find("Bank book listing") != std::string::npos;
    if (reads == 17) still_on_reports = highlighted(17, 13);
  });
  vt.push_keys({K_DOWN, K_DOWN, K_ENTER});  // Loans (nothing yet), then QUIT
  EXPECT_TRUE(run_program());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(vt.beeps(), 2);
  EXPECT_TRUE(reports_seen);
  EXPECT_TRUE(still_on_reports);
  EXPECT_EQ(s->QUIT_FLAG, "N");
}

TEST_F(Frame, DamagedKeysAreRebuiltWithANoticeNamingTheFile) {
  start();
  ASSERT_TRUE(G_OPENFILES(*s));
  s->BANKACC.clear();
  s->BAN.BANK = "FIRST";
  s->BAN.TOWHOM = "DEPOSIT";
  s->BANKACC.add();
  ASSERT_EQ(s->BANKACC.error(), 0);
  s.reset();
  // An index of BANKACC gone, as an older copy or a stray tool could leave it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "BANKACC.DAT").c_str(), &db), SQLITE_OK);
  std::string index;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL",
                     -1, &st, nullptr);
  if (sqlite3_step(st) == SQLITE_ROW) index = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  ASSERT_FALSE(index.empty());
  ASSERT_EQ(sqlite3_exec(db, ("DROP INDEX \"" + index + "\"").c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  vt.line25.clear();
  vt.push_key(K_ENTER);
  EXPECT_FALSE(run_program());
  EXPECT_TRUE(seen_on_line25("REBUILDING KEY FILES FOR BANKACC"));
  EXPECT_FALSE(seen_on_line25("REBUILDING KEY FILES FOR TRANSACT"));
  EXPECT_EQ(at(3, 30, 18), "Korvel   Tallyvane");  // and the program goes on to the menu
  s->BANKACC.set(BAN_BANK_KEY);
  ASSERT_FALSE(s->BANKACC.eof());
  s->BANKACC.next();
  EXPECT_EQ(s->BAN.BANK, "FIRST");
}

TEST_F(Frame, AnUnreadableFileHaltsWithItsNameUntilTheUserQuits) {
  start();
  ASSERT_TRUE(G_OPENFILES(*s));
  s.reset();
  {
    std::ofstream out(dir.path / "ACCOUNTS.DAT", std::ios::binary | std::ios::trunc);
    out << std::string(4096, 'x');
  }
  vt.push_keys({'c', 'C', 'q'});
  int halts_seen = 0;
  vt.on_read([&](KeyCode) {
    if (vt.screen_text().find("ACCOUNTS: ") != std::string::npos) ++halts_seen;
  });
  EXPECT_TRUE(run_program());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(halts_seen, 3);  // continuing shows the same halt again
  EXPECT_EQ(vt.beeps(), 2);
  EXPECT_EQ(file_size(dir.path / "ACCOUNTS.DAT"), 4096u);  // nothing written to it
}

}  // namespace
