// Field formats and the one-field editor: display and parse tables side by side with the
// refusals, and the editor driven through a virtual terminal.
#include <gtest/gtest.h>

#include "screen/field.h"
#include "screen/screen.h"

namespace {

// A money(n) width counts n digits, two of them decimals, plus the thousands commas, the point and
// a minus. For money(7): 99,999 is 6, the point and .99 make 9, and the minus makes 10. Without a
// minus it is 9, and a third argument sets the width outright.
TEST(FieldFormat, DisplayWidths) {
  EXPECT_EQ(display_width(FieldFormat::money(7)), 10);   // -99,999.99
  EXPECT_EQ(display_width(FieldFormat::money(9)), 13);   // -9,999,999.99
  EXPECT_EQ(display_width(FieldFormat::money(11)), 15);  // -999,999,999.99
  EXPECT_EQ(display_width(FieldFormat::money(5)), 7);    // -999.99
  EXPECT_EQ(display_width(FieldFormat::money(7, false)), 9);
  EXPECT_EQ(display_width(FieldFormat::money(7, true, 12)), 12);
  EXPECT_EQ(display_width(FieldFormat::date()), 8);
  // A date shows as MM/DD/YY in 8 columns but is typed in 10, so a four-digit year fits.
  EXPECT_EQ(entry_width(FieldFormat::date()), 10);
  EXPECT_EQ(display_width(FieldFormat::digits(3)), 3);
  EXPECT_EQ(display_width(FieldFormat::digits(3, true)), 4);
  EXPECT_EQ(display_width(FieldFormat::text(15)), 15);
}

TEST(FieldFormat, FormatsValues) {
  struct Row {
    FieldFormat f;
    EntryValue v;
    std::string shown;
  } rows[] = {
      {FieldFormat::money(7), Money::from_cents(123456), "  1,234.56"},
      {FieldFormat::money(7), Money::from_cents(-9999999), "-99,999.99"},
      {FieldFormat::money(7), Money::from_cents(0), "      0.00"},
      {FieldFormat::money(7), Money::from_cents(-5), "     -0.05"},
      {FieldFormat::money(11), Money::from_cents(99999999999), " 999,999,999.99"},
      {FieldFormat::money(5), Money::from_cents(1250), "  12.50"},
      // Too wide for its field: asterisks, never a cut figure.
      {FieldFormat::money(7, false), Money::from_cents(-9999999), "*********"},
      {FieldFormat::digits(3), int64_t{7}, "  7"},
      {FieldFormat::digits(3, true), int64_t{-42}, " -42"},
      {FieldFormat::digits(3), int64_t{1000}, "***"},
      {FieldFormat::date(), int64_t{date_of(2, 28, 2025)}, "02/28/25"},
      {FieldFormat::date(), int64_t{date_of(12, 31, 1999)}, "12/31/99"},
      {FieldFormat::date(), int64_t{0}, "        "},
      {FieldFormat::text(6), std::string("ab"), "ab    "},
      {FieldFormat::text(3), std::string("abcdef"), "abc"},
      // Width counts characters, not bytes.
      {FieldFormat::text(4), std::string("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t\xc3\xa9 "},
      {FieldFormat::text(2), std::string("\xc3\xa9t\xc3\xa9"), "\xc3\xa9t"},
      // The wrong kind of value shows blank rather than something misleading.
      {FieldFormat::money(7), std::string("x"), "          "},
  };
  // Streaming r.shown names the failing row.
  for (const Row& r : rows) EXPECT_EQ(format_value(r.f, r.v), r.shown) << r.shown;
}

// A nullopt row means the text is refused. Blank input parses to zero for money, digits and dates
// alike. Two-digit years map as the rows show: 25 to 2025 and 69 to 1969.
TEST(FieldFormat, ParsesAndRefuses) {
  struct Row {
    FieldFormat f;
    std::string typed;
    std::optional<EntryValue> v;
  } rows[] = {
      {FieldFormat::money(7), "1,234.5", Money::from_cents(123450)},
      {FieldFormat::money(7), " -0.07 ", Money::from_cents(-7)},
      {FieldFormat::money(7), "99999.99", Money::from_cents(9999999)},
      {FieldFormat::money(7), "", Money{}},
      {FieldFormat::money(7), "100000.00", std::nullopt},  // beyond capacity
      {FieldFormat::money(7, false), "-1", std::nullopt},  // no minus in this field
      {FieldFormat::money(7), "1.234", std::nullopt},
      {FieldFormat::money(7), "12a", std::nullopt},
      {FieldFormat::money(5), "999.99", Money::from_cents(99999)},
      {FieldFormat::money(5), "1000", std::nullopt},
      {FieldFormat::digits(3), "042", int64_t{42}},
      {FieldFormat::digits(3), "", int64_t{0}},
      {FieldFormat::digits(3), "1000", std::nullopt},
      {FieldFormat::digits(3), "-1", std::nullopt},
      {FieldFormat::digits(3, true), "-1", int64_t{-1}},
      {FieldFormat::digits(3, true), "-", std::nullopt},
      {FieldFormat::digits(3), "1 2", std::nullopt},
      {FieldFormat::date(), "2/28/25", int64_t{date_of(2, 28, 2025)}},
      {FieldFormat::date(), "02/28/2025", int64_t{date_of(2, 28, 2025)}},
      {FieldFormat::date(), "1/1/69", int64_t{date_of(1, 1, 1969)}},
      {FieldFormat::date(), "", int64_t{0}},
      {FieldFormat::date(), "02/30/25", std::nullopt},
      {FieldFormat::date(), "13/01/25", std::nullopt},
      {FieldFormat::date(), "2/28", std::nullopt},
      {FieldFormat::text(3), "abc  ", std::string("abc")},
      {FieldFormat::text(3), "abcd", std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(parse_value(r.f, r.typed), r.v) << "typed: " << r.typed;
}

// A screen over a virtual terminal with a field at line 5, column 10.
class Editor : public ::testing::Test {
 protected:
  // vt must stay declared before scr, because members are built in declaration order and scr is
  // built over vt.
  VirtualTerminal vt;
  Screen scr{vt};
  std::string text;

  KeyCode edit(const FieldFormat& f, EditOptions opt = {}) {
    return edit_field(scr, f, 5, 10, text, opt);
  }
};

// Trace: the first typed key replaces "old name", giving abc. Home and Right put the cursor after
// a, so X inserts to give aXbc. Ins switches to overwrite, so Y replaces b to give aXYc. End and
// Backspace drop c, then Home and Del drop a, leaving XY padded to 10.
TEST_F(Editor, TypingReplacesTheOldTextThenInsertsAndOverwrites) {
  text = "old name  ";
  vt.type("abc");
  vt.push_keys({K_HOME, K_RIGHT});
  vt.type("X");  // insert mode: aXbc
  vt.push_keys({K_INS});
  vt.type("Y");  // overwrite: aXYc
  vt.push_keys({K_END, K_BACKSPACE, K_HOME, K_DEL, K_ENTER});  // XY
  EXPECT_EQ(edit(FieldFormat::text(10)), K_ENTER);
  EXPECT_EQ(text, "XY        ");
  EXPECT_EQ(vt.beeps(), 0);
  // The mode belongs to the Screen, not to one edit, so it persists after Ins toggled it.
  EXPECT_FALSE(scr.insert_mode());  // the mode stays for the next field
}

// A movement key before any typing keeps the old text, so the typed letters add to it.
TEST_F(Editor, KeepingTheTextWhenMovingFirst) {
  text = "Smith";
  vt.push_keys({K_END});
  vt.type("son");
  vt.push_key(K_TAB);
  EXPECT_EQ(edit(FieldFormat::text(10)), K_TAB);
  EXPECT_EQ(text, "Smithson  ");
}

// Each row gets its own terminal so beep counts do not add up across rows. In "12x34" the x beeps
// and is dropped, 3 is taken and 4 beeps as a fourth digit, giving 123 and two beeps.
TEST_F(Editor, RefusesWhatTheFieldCannotTakeWithABeep) {
  struct Row {
    FieldFormat f;
    std::string typed;
    std::string result;
    int beeps;
  } rows[] = {
      {FieldFormat::text(3), "abcd", "abc", 1},              // beyond the width
      {FieldFormat::digits(3), "12x34", "123", 2},           // a letter, then a 4th digit
      {FieldFormat::money(7), "123456", " 12,345.00", 1},    // 6th digit before the point
      {FieldFormat::money(7), "1.234", "      1.23", 1},     // a third decimal
      {FieldFormat::money(7, false), "-5", "     5.00", 1},  // no minus here
      {FieldFormat::date(), "1/2/2025x", "01/02/25", 1},
  };
  for (const Row& r : rows) {
    VirtualTerminal v;
    Screen s{v};
    std::string t;
    v.type(r.typed);
    v.push_key(K_ENTER);
    EXPECT_EQ(edit_field(s, r.f, 1, 1, t), K_ENTER) << r.typed;
    EXPECT_EQ(t, r.result) << r.typed;
    EXPECT_EQ(v.beeps(), r.beeps) << r.typed;
  }
}

// Each of Enter, Tab and Ctrl-Enter beeps because 02/30 is no date, so three beeps before the five
// backspaces that clear "30/25".
TEST_F(Editor, ImpossibleDateKeepsTheCursorInTheField) {
  vt.type("02/30/25");
  // Enter, Tab and Ctrl-Enter are all refused; the user then fixes the day.
  vt.push_keys({K_ENTER, K_TAB, K_CTRL_ENTER, K_BACKSPACE, K_BACKSPACE, K_BACKSPACE,
                K_BACKSPACE, K_BACKSPACE});
  vt.type("28/25");
  vt.push_key(K_ENTER);
  // Records the cursor column at the first Backspace, which is read just after the three refusals.
  int cursor_after_refusal = 0;
  vt.on_read([&](KeyCode k) {
    if (k == K_BACKSPACE && cursor_after_refusal == 0) cursor_after_refusal = vt.cursor_col();
  });
  EXPECT_EQ(edit(FieldFormat::date()), K_ENTER);
  EXPECT_EQ(vt.beeps(), 3);
  // Field column 10 plus the 8 typed characters.
  EXPECT_EQ(cursor_after_refusal, 10 + 8);  // still after "02/30/25"
  EXPECT_EQ(text, "02/28/25");
}

// Trace: two Lefts put the cursor just after the point, and Backspace deletes it, so the text
// becomes 9999999. Enter beeps on that, and Esc then leaves.
TEST_F(Editor, MoneyBeyondCapacityIsRefusedOnLeaving) {
  // Deleting the point turns 99999.99 into 9999999, more than a 7-digit field holds.
  vt.type("99999.99");
  vt.push_keys({K_LEFT, K_LEFT, K_BACKSPACE, K_ENTER, K_ESC});
  EXPECT_EQ(edit(FieldFormat::money(7)), K_ESC);
  EXPECT_EQ(vt.beeps(), 1);
  EXPECT_EQ(text, "");  // Esc on a refused text keeps what the field had
}

// Esc and Ctrl-Esc leave even over an impossible date, without a beep, keeping the field's earlier
// value.
TEST_F(Editor, EscAndCtrlEscAlwaysLeave) {
  for (KeyCode k : {K_ESC, K_CTRL_ESC}) {
    VirtualTerminal v;
    Screen s{v};
    std::string t = "01/02/25";
    v.type("2/30/25");
    v.push_key(k);
    EXPECT_EQ(edit_field(s, FieldFormat::date(), 1, 1, t), k);
    EXPECT_EQ(t, "01/02/25");
    EXPECT_EQ(v.beeps(), 0);
  }
}

TEST_F(Editor, AlertedKeysEndTheEditAndOthersAreIgnored) {
  text = "ab";
  vt.push_keys({K_F4, 'x'});
  EditOptions opt;
  // 'x' ends an edit instead of being typed, and with replace_on_type off the first key does not
  // clear "ab".
  opt.alerts = {'x'};
  opt.replace_on_type = false;
  EXPECT_EQ(edit(FieldFormat::text(5), opt), K_F4);  // F-keys end an edit anyway
  vt.push_keys({K_RESIZE, 'x'});
  EXPECT_EQ(edit(FieldFormat::text(5), opt), 'x');
  EXPECT_EQ(text, "ab   ");
}

// Trace: "|next" sits at columns 18 to 22. The 10-column date entry at column 10 covers columns 10
// to 19, hiding "|n" while editing. Once the date shrinks to 8 columns, the refresh must show
// "|next" again from column 18.
TEST_F(Editor, DateEntryUsesTenColumnsAndGivesTheCellsBack) {
  scr.show(5, 18, "|next");
  vt.type("12/31/2024");
  vt.push_key(K_ENTER);
  std::string while_editing;
  vt.on_read([&](KeyCode k) {
    if (k == K_ENTER) while_editing = vt.text_at(5, 10, 13);
  });
  EXPECT_EQ(edit(FieldFormat::date()), K_ENTER);
  EXPECT_EQ(while_editing, "12/31/2024ext");
  scr.refresh();
  EXPECT_EQ(vt.text_at(5, 10, 13), "12/31/24|next");
  // The cursor is hidden once the edit is over.
  EXPECT_FALSE(vt.cursor_visible());
}

}  // namespace
