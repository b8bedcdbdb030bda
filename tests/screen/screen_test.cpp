// The screen grid over a virtual terminal: what reaches the terminal, windows giving back what
// they covered, clipping and centring.
#include <gtest/gtest.h>

#include "screen/screen.h"

namespace {

// Counts the cells each put() sends, to see that refresh sends only changes.
class CountingTerminal : public VirtualTerminal {
 public:
  // The cells are counted before being passed on, so the base class still records them and text_at
  // keeps working.
  void put(int row, int col, std::span<const Cell> cells) override {
    sent += static_cast<int>(cells.size());
    VirtualTerminal::put(row, col, cells);
  }
  int sent = 0;
};

TEST(Screen, RefreshSendsOnlyChangedCells) {
  CountingTerminal vt;
  Screen scr{vt};
  scr.refresh();
  // The grid is 25 rows by 80 columns, so painting everything sends 2000 cells.
  EXPECT_EQ(vt.sent, 25 * 80);  // the first refresh paints everything
  vt.sent = 0;
  scr.show(3, 30, "Tallyvane");
  // "Tally" matches the cells already waiting, so the pending change stays the nine cells of
  // "Tallyvane".
  scr.show(3, 30, "Tally");  // same characters again: nothing new
  scr.refresh();
  EXPECT_EQ(vt.sent, 9);
  vt.sent = 0;
  scr.refresh();
  EXPECT_EQ(vt.sent, 0);
  // After invalidate() the terminal's contents count as unknown, so the next refresh repaints all
  // 2000 cells again.
  scr.invalidate();
  scr.refresh();
  EXPECT_EQ(vt.sent, 25 * 80);
  EXPECT_EQ(vt.text_at(3, 30, 9), "Tallyvane");
}

TEST(Screen, ShowClipsAndCentres) {
  VirtualTerminal vt;
  Screen scr{vt};
  // Starting at column 78, only columns 78 to 80 exist, so "abc" is kept and "def" is clipped.
  scr.show(1, 78, "abcdef");
  scr.show(0, 1, "never");
  scr.show(26, 1, "never");
  // The tab shows as one blank, and bytes 0x10 and 0x11 show as the right and left triangle marks.
  scr.show(2, 1, std::string("a\tb\x10\x11"));
  scr.show_centred(25, "OPENING FILE: TRANSACT");
  scr.refresh();
  EXPECT_EQ(vt.text_at(1, 78, 3), "abc");
  EXPECT_EQ(vt.text_at(2, 1, 5), "a b\u25BA\u25C4");  // marks show as triangles
  EXPECT_EQ(vt.cell(2, 4).ch, MARK_RIGHT);
  // 22 characters centred in 80: 29 blanks before.
  EXPECT_EQ(vt.row_text(25), std::string(29, ' ') + "OPENING FILE: TRANSACT" + std::string(29, ' '));
  EXPECT_EQ(vt.screen_text().find("never"), std::string::npos);
}

TEST(Screen, ColourAppliesToFollowingOutputAndBlank) {
  VirtualTerminal vt;
  Screen scr{vt};
  // Black on light grey is stored as the reverse attribute for the output that follows, until the
  // next colour() call.
  scr.colour(Colour::black, Colour::light_grey);
  scr.show_centred(25, "REBUILDING KEY FILES FOR BANKACC");
  scr.colour(Colour::light_grey, Colour::black);
  scr.show(1, 1, "x");
  scr.refresh();
  EXPECT_EQ(vt.attr_at(25, 1), attr::reverse);
  EXPECT_EQ(vt.attr_at(25, 40), attr::reverse);
  EXPECT_EQ(vt.attr_at(1, 1), attr::normal);
  // blank() uses the current colour, which was set back to light grey on black, so the row ends up
  // normal as well as empty.
  scr.blank({25, 1, 25, 80});
  scr.refresh();
  EXPECT_EQ(vt.row_text(25), std::string(80, ' '));
  EXPECT_EQ(vt.attr_at(25, 1), attr::normal);
}

TEST(Screen, BoxAndSelectionBar) {
  VirtualTerminal vt;
  Screen scr{vt};
  // The corners at (2,3) and (5,10) make the box 8 columns wide, double-line borders included.
  scr.box({2, 3, 5, 10});
  scr.show(3, 4, "row one");
  // fill_attr changes only the attributes, which is how the selection bar leaves its text
  // readable.
  scr.fill_attr({3, 4, 3, 9}, attr::reverse);
  scr.refresh();
  EXPECT_EQ(vt.text_at(2, 3, 8), "╔══════╗");
  EXPECT_EQ(vt.text_at(3, 3, 8), "║row one");
  EXPECT_EQ(vt.text_at(5, 3, 8), "╚══════╝");
  EXPECT_EQ(vt.attr_at(3, 4), attr::reverse);
  EXPECT_EQ(vt.attr_at(3, 9), attr::reverse);
  EXPECT_EQ(vt.attr_at(3, 10), attr::normal);
  EXPECT_EQ(vt.cell(3, 4).ch, U'r');  // the bar keeps the characters
}

TEST(Window, NestedWindowsGiveBackExactlyWhatTheyCovered) {
  VirtualTerminal vt;
  Screen scr{vt};
  scr.set_help_name("MAINHLP");
  for (int r = 1; r <= 25; ++r) scr.show(r, 1, std::string(80, static_cast<char>('a' + r % 26)));
  scr.fill_attr({7, 13, 7, 30}, attr::reverse);
  scr.cursor(4, 4);
  scr.refresh();
  const std::string before = vt.screen_text();
  {
    // A Window keeps what it covers together with the help name and cursor, and gives all of them
    // back when it is destroyed; nesting unwinds in reverse order.
    Window list(scr, Area::whole(), {.boxed = true, .help = "PAYBILLS"});
    scr.show(2, 2, "list");
    scr.cursor_off();
    EXPECT_EQ(scr.help_name(), "PAYBILLS");
    {
      Window form(scr, Area::centred(10, 40), {.boxed = true, .help = "BILLREC"});
      // Centring 10 by 40 in 25 by 80 gives the frame rows 8 to 17 and columns 21 to 60; the inner
      // area sits one cell in from each border.
      EXPECT_EQ(form.inner(), (Area{9, 22, 16, 59}));
      scr.show(9, 22, "form");
      EXPECT_EQ(scr.help_name(), "BILLREC");
      scr.refresh();
      EXPECT_EQ(vt.text_at(8, 21, 5), "╔════");
    }
    scr.refresh();
    EXPECT_EQ(scr.help_name(), "PAYBILLS");
    EXPECT_EQ(vt.text_at(2, 2, 4), "list");
    // With the form gone, its area shows the list window's empty interior again, not the form's
    // text.
    EXPECT_EQ(vt.text_at(9, 22, 4), "    ");
  }
  scr.refresh();
  EXPECT_EQ(vt.screen_text(), before);
  EXPECT_EQ(vt.attr_at(7, 13), attr::reverse);
  EXPECT_EQ(vt.attr_at(7, 31), attr::normal);
  EXPECT_EQ(scr.help_name(), "MAINHLP");
  // The cursor_off() done inside the list window is undone when the window closes, so the cursor
  // is visible again at row 4.
  EXPECT_TRUE(vt.cursor_visible());
  EXPECT_EQ(vt.cursor_row(), 4);
}

TEST(Screen, ReadKeyRefreshesFirstAndRunsOutCleanly) {
  VirtualTerminal vt;
  Screen scr{vt};
  scr.show(1, 1, "shown before the wait");
  vt.push_key('q');
  std::string seen;
  vt.on_read([&](KeyCode) { seen = vt.text_at(1, 1, 5); });
  // read_key refreshes before waiting, so the on_read hook already sees the text shown above.
  EXPECT_EQ(scr.read_key(), 'q');
  EXPECT_EQ(seen, "shown");
  EXPECT_FALSE(scr.key_waiting());
  // Once the pushed keys run out, read_key throws ScriptEnded rather than waiting.
  EXPECT_THROW(scr.read_key(), ScriptEnded);
}

}  // namespace
