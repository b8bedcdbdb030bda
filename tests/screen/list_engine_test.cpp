// The list engine on a small list of bills by vendor (3 rows, so paging shows on a handful of
// records): paging, scrolling, the locator, look-up mode, adds, deletes and the empty list.
#include <gtest/gtest.h>

#include "screen/form_engine.h"
#include "screen/list_engine.h"
#include "support/session_fixture.h"

namespace {

constexpr int kFirstRow = 5;

void vendor_form(Session& s) {
  static const FormSpec form = [] {
    FormSpec f;
    f.file = &Session::TRANSACT;
    f.frame = {.height = 8, .width = 40, .texts = {{2, 3, "BILL"}}, .help = "TEST"};
    f.fields = {text_field("vendor", 4, 12, &Transact::SUPPLIER, 15)};
    return f;
  }();
  run_form(s, form);
}

ListSpec bills_by_vendor() {
  ListSpec l;
  l.file = &Session::TRANSACT;
  l.key = &EXP_SUPPLY_SUPPL;
  l.range_len = 1;
  l.frame = {.texts = {{2, 30, "TEST BILLS"}, {3, 3, "Find VENDOR"}}, .help = "TEST"};
  l.rows = 3;
  l.first_row = kFirstRow;
  l.columns = {text_col(3, &Transact::SUPPLIER, 15)};
  l.locator = locate_text(3, 15, &Transact::SUPPLIER);
  l.form = vendor_form;
  return l;
}

class ListEngine : public SessionTest {
 protected:
  ListSpec spec = bills_by_vendor();

  int64_t bill(const std::string& vendor, const std::string& type = "E") {
    s->TRANSACT.clear();
    s->EXP.TYPE = type;
    s->EXP.SUPPLIER = vendor;
    s->TRANSACT.add();
    EXPECT_EQ(s->TRANSACT.error(), 0);
    return s->TRANSACT.pointer();
  }
  void bills(std::initializer_list<const char*> vendors) {
    for (const char* v : vendors) bill(v);
  }
  // The vendors on the page, top to bottom, and the bar's row (1-based, 0 = none).
  std::vector<std::string> page() const {
    std::vector<std::string> out;
    for (int r = 0; r < 3; ++r) {
      std::string t = vt.text_at(kFirstRow + r, 3, 15);
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) out.push_back(t);
    }
    return out;
  }
  int bar() const {
    for (int r = 0; r < 3; ++r)
      if (vt.attr_at(kFirstRow + r, 3) & attr::reverse) return r + 1;
    return 0;
  }
  void browse() {
    s->EXP.TYPE = "E";
    s->ACTION_CODE = 2;
    run([&](Session& s) { run_list(s, spec); });
  }
};

using Page = std::vector<std::string>;

TEST_F(ListEngine, PagingCases) {
  struct Case {
    const char* name;
    std::vector<const char*> vendors;
    std::vector<KeyCode> keys;
    Page page;
    int bar;
  };
  const std::vector<const char*> seven = {"A", "B", "C", "D", "E", "F", "G"};
  const Case cases[] = {
      {"fewer records than rows", {"A", "B"}, {}, {"A", "B"}, 1},
      {"PgDn on a short page", {"A", "B"}, {K_DOWN, K_PGDN, K_PGUP}, {"A", "B"}, 2},
      {"first page", seven, {}, {"A", "B", "C"}, 1},
      {"PgDn keeps the bar's row", seven, {K_DOWN, K_PGDN}, {"D", "E", "F"}, 2},
      {"PgDn near the end shows the last rows", seven, {K_DOWN, K_PGDN, K_PGDN}, {"E", "F", "G"}, 2},
      {"PgUp from the end", seven, {K_CTRL_PGDN, K_PGUP}, {"B", "C", "D"}, 3},
      {"Ctrl-PgDn: last page, bar on the last row", seven, {K_CTRL_PGDN}, {"E", "F", "G"}, 3},
      {"Ctrl-PgUp: first page, bar on row 1", seven, {K_CTRL_PGDN, K_CTRL_PGUP}, {"A", "B", "C"}, 1},
      {"Down on the bottom row scrolls one", seven, {K_DOWN, K_DOWN, K_DOWN}, {"B", "C", "D"}, 3},
      {"Down at the very end changes nothing", seven, {K_CTRL_PGDN, K_DOWN}, {"E", "F", "G"}, 3},
      {"Up on the top row scrolls back", seven, {K_CTRL_PGDN, K_UP, K_UP, K_UP}, {"D", "E", "F"}, 1},
      {"Up at the very start changes nothing", seven, {K_UP}, {"A", "B", "C"}, 1},
      {"receipts stay out of the bills' range", {"A", "B"}, {K_CTRL_PGDN}, {"A", "B"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    for (const char* v : c.vendors) bill(v);
    bill("AA", "R");
    bill("ZZ", "R");
    for (KeyCode k : c.keys) vt.push_key(k);
    browse();
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(bar(), c.bar);
  }
}

TEST_F(ListEngine, AddBecomesTheTopRowOrLandsInTheLastPage) {
  bills({"A", "B", "C", "D", "E", "F", "G"});
  keys({K_INS});
  type("B2");
  keys({K_ENTER});
  browse();
  EXPECT_EQ(page(), (Page{"B2", "C", "D"}));
  EXPECT_EQ(bar(), 1);

  keys({K_INS});
  type("Y");
  keys({K_ENTER});
  browse();
  EXPECT_EQ(page(), (Page{"F", "G", "Y"}));
  EXPECT_EQ(bar(), 3);
}

TEST_F(ListEngine, LocatorCases) {
  bills({"APPLE", "BAKER", "CARTER", "DELTA", "EDISON", "FOX", "GRANT"});
  struct Case {
    const char* typed;
    Page page;
    int bar;
  };
  const Case cases[] = {
      {"D", {"DELTA", "EDISON", "FOX"}, 1},
      {"CA", {"CARTER", "DELTA", "EDISON"}, 1},
      {"CB", {"DELTA", "EDISON", "FOX"}, 1},       // the next key at or after the text
      {"FOY", {"EDISON", "FOX", "GRANT"}, 3},      // within the last page: the last page
      {"ZZ", {"EDISON", "FOX", "GRANT"}, 3},       // past every key: the last page
      {"a", {"EDISON", "FOX", "GRANT"}, 3},        // byte order: lower case after upper
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type(c.typed);
    browse();
    EXPECT_EQ(page(), c.page);
    EXPECT_EQ(bar(), c.bar);
  }
}

TEST_F(ListEngine, LocatorIsCutAtItsWidthAndBackspaceEdits) {
  bills({"APPLE", "BAKER", "CARTER", "DELTA", "EDISON", "FOX", "GRANT"});
  type("DX");
  keys({K_BACKSPACE});  // "D"
  browse();
  EXPECT_EQ(page(), (Page{"DELTA", "EDISON", "FOX"}));
  EXPECT_EQ(vt.text_at(3, 15, 2), "D ");

  // a 16th character empties the locator; typed fast, the text never searched, so the page
  // stays where it was
  type("EEEEEEEEEEEEEEEE");
  browse();
  EXPECT_EQ(vt.text_at(3, 15, 15), std::string(15, ' '));
  EXPECT_EQ(page(), (Page{"APPLE", "BAKER", "CARTER"}));
}

TEST_F(ListEngine, LookUpOpensAtTheCallersRecordAndEnterChooses) {
  bills({"A", "B"});
  int64_t c = bill("C");
  bills({"D", "E", "F", "G"});
  s->TRANSACT.get(c);
  s->ACTION_CODE = 4;
  keys({K_DOWN, K_ENTER});
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  EXPECT_EQ(s->ACTION_CODE, 0);
  EXPECT_EQ(s->EXP.SUPPLIER, "D");

  // Esc leaves a look-up with ACTION_CODE still 4, at the nearest record when none is stored
  s->TRANSACT.clear();
  s->EXP.TYPE = "E";
  s->EXP.SUPPLIER = "BB";
  s->ACTION_CODE = 4;
  int seen_bar = 0;
  Page seen;
  vt.on_read([&](KeyCode) { seen = page(), seen_bar = bar(); });
  keys({K_ESC});
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  EXPECT_EQ(s->ACTION_CODE, 4);
  EXPECT_EQ(seen, (Page{"C", "D", "E"}));
  EXPECT_EQ(seen_bar, 1);

  // A stored record of another range in the buffer (a receipt, when bills are listed) is not
  // the caller's record: the list opens at the nearest bill to the buffer's fields instead.
  int64_t receipt = bill("DD", "R");
  s->TRANSACT.get(receipt);
  s->EXP.TYPE = "E";
  s->ACTION_CODE = 4;
  keys({K_ESC});
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  EXPECT_EQ(seen, (Page{"E", "F", "G"}));
  EXPECT_EQ(seen_bar, 1);
}

TEST_F(ListEngine, EmptyListOpensTheAddFormAndLeavesWhenItIsAbandoned) {
  keys({K_ESC});  // out of the form: nothing stored, so the list returns at once
  s->EXP.TYPE = "E";
  s->ACTION_CODE = 2;
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  s->TRANSACT.set();
  EXPECT_TRUE(s->TRANSACT.eof());
  EXPECT_EQ(s->ACTION_CODE, 2);  // the caller's request, not the abandoned form's

  keys({K_ESC});  // the same as a look-up: still 4
  s->ACTION_CODE = 4;
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  EXPECT_EQ(s->ACTION_CODE, 4);

  // storing one shows the list with that row and the bar on it
  type("SOLO");
  keys({K_ENTER});
  browse();
  EXPECT_EQ(page(), (Page{"SOLO"}));
  EXPECT_EQ(bar(), 1);
}

TEST_F(ListEngine, DeleteRefreshesKeepingTheBarsRow) {
  bills({"A", "B", "C", "D", "E"});
  keys({K_DOWN, K_DEL, K_ENTER});
  browse();
  EXPECT_EQ(page(), (Page{"A", "C", "D"}));
  EXPECT_EQ(bar(), 2);
}

TEST_F(ListEngine, ARecordRemovedMeanwhileIsNotPassedToTheForm) {
  bills({"A", "B"});
  int calls = 0;
  spec.form = [&](Session&) { ++calls; };
  spec.keys = {{K_F4, [](Session& s) {
                  s.TRANSACT.remove();  // the selected record goes away behind the list
                }}};
  keys({K_F4, K_ENTER});
  browse();
  EXPECT_EQ(calls, 1);  // Enter now selects "B", which still exists
  EXPECT_EQ(page(), (Page{"B"}));
}

TEST_F(ListEngine, SwitchesGovernInsDelAndTheEmptyListAndComeBackOn) {
  spec.switches = true;
  s->INSERT_SWITCH = "OFF";
  // Empty list: with inserting off it returns at once instead of opening the add form.
  s->EXP.TYPE = "E";
  s->ACTION_CODE = 2;
  EXPECT_TRUE(run([&](Session& s) { run_list(s, spec); }));
  EXPECT_EQ(s->INSERT_SWITCH, "ON");

  bills({"A", "B"});
  s->DELETE_SWITCH = "OFF";
  uint8_t route = 0;
  spec.form = [&](Session& s) { route = s.UPDATE_ROUTE; };
  keys({K_DEL});
  browse();
  EXPECT_EQ(route, 0);  // Del did nothing
  keys({K_CTRL_ENTER, K_ESC});
  browse();
  EXPECT_EQ(route, 2);
  EXPECT_EQ(s->DELETE_SWITCH, "ON");
}

}  // namespace
