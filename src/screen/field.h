// Display formats of screen fields and the editor of one entry field.
//
// A FieldFormat says how a value shows and what may be typed:
//   text   - n characters, left-aligned and blank-padded (UTF-8, one column per character);
//   digits - a whole number of at most n digits, right-aligned, with a minus only if allowed;
//   money  - exact cents with two decimals, thousands commas and a leading minus, right-aligned
//            in its display width; its capacity is the number of digits of the field (7, 9, 11,
//            or 5 for a rate), so a 7-digit field holds up to 99,999.99;
//   date   - mm/dd/yy (eight blanks for no date); entry takes m/d/yy or m/d/yyyy, so the
//            entry width is 10.
// Values travel as EntryValue: the text, the number, the Money, or, for a date, the day number
// as the number. `format_value` gives the display text (always exactly `display_width`
// characters); `parse_value` reads what was typed and refuses (nullopt) anything the field
// cannot hold: a bad number, too many digits, money beyond the capacity, a minus where none is
// allowed, an impossible date (02/30/25). A blank entry is the empty text, 0, 0.00 or no date.
//
// `edit_field` edits one field in place and returns the key that ended the edit.
//
// (The names are FormatKind and EntryValue, not FieldKind / FieldValue: those are the record
// layer's, and both headers meet in every form. Unlike FieldValue, money here is a Money.)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "screen/keys.h"
#include "screen/terminal.h"
#include "store/date.h"
#include "store/money.h"

class Screen;

enum class FormatKind : uint8_t { text, digits, money, date };

struct FieldFormat {
  FormatKind kind = FormatKind::text;
  int width = 1;           // text: characters; digits: digits; money and date: ignored
  int capacity = 7;        // money only: digits of the field, two of them decimals
  bool minus = false;      // digits and money: a negative value may be typed
  int display = 0;         // money only: display width; 0 = just wide enough for the capacity

  static FieldFormat text(int n) { return {FormatKind::text, n}; }
  static FieldFormat digits(int n, bool minus = false) {
    return {FormatKind::digits, n, 0, minus};
  }
  static FieldFormat money(int capacity, bool minus = true, int display = 0) {
    return {FormatKind::money, 0, capacity, minus, display};
  }
  static FieldFormat date() { return {FormatKind::date, 8}; }
};

// The columns the value occupies on screen (money: "-99,999.99" is 10 for capacity 7).
int display_width(const FieldFormat& f);
// The columns the editor uses: the display width, except 10 for a date (m/d/yyyy).
int entry_width(const FieldFormat& f);

using EntryValue = std::variant<std::string, int64_t, Money>;

// The display text of a value; a value of the wrong alternative for the kind shows as blanks.
// Text is cut or padded to its width; a number or amount too wide for the field shows as
// asterisks rather than a wrong figure.
std::string format_value(const FieldFormat& f, const EntryValue& v);
std::string format_text(std::string_view text, int width);
std::string format_digits(int64_t n, int width);
std::string format_money(Money m, int width);
// What was typed (or a display text) as a value; nullopt when the field cannot hold it.
std::optional<EntryValue> parse_value(const FieldFormat& f, std::string_view text);

struct EditOptions {
  // Keys that end the edit even where the field would keep them (Ins, Del, a printable key...).
  std::vector<KeyCode> alerts;
  uint8_t attr = attr::normal;  // the field's colour while and after editing
  // The first printable key typed before any cursor movement replaces the whole text.
  bool replace_on_type = true;
  // Where the cursor starts: false at the first character, true after the last.
  bool cursor_at_end = false;
};

// Edits one field at (row, col). `text` is the field's display text on entry (it is trimmed for
// editing) and on return holds the display text of the edited value (format_value of what was
// typed), except when the edit ended with Esc or Ctrl-Esc on a text the field refuses: then the
// text given on entry is kept.
//
// Keys: Left, Right, Home, End, Backspace, Del, Ins (insert / overwrite, kept in the Screen) and
// printable characters edit; a character the field cannot take (a letter in a number, a
// character beyond the entry width, a digit beyond a money field's capacity, a third decimal)
// is refused with a beep. F1 shows the help of the screen's help name. The edit ends with Enter,
// Tab, Shift-Tab, Up, Down, PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn, Ctrl-Enter, F2..F10, and any
// alerted key: each of these first checks the text with parse_value, and on a refusal beeps and
// keeps the cursor in the field. Esc and Ctrl-Esc always end the edit. Other keys are ignored.
KeyCode edit_field(Screen& scr, const FieldFormat& f, int row, int col, std::string& text,
                   const EditOptions& opt = {});
