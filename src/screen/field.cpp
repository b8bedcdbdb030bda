// Field display formats, parsing of typed values and the one-field editor (see field.h).
//
// While a field is edited its text is held as code points, so the width limits count
// characters, not bytes. A character is taken only when the text it makes could still become a
// valid value by typing more (`could_become`); whether it is a valid value is decided by
// parse_value when a key asks to leave the field.
#include "screen/field.h"

#include <algorithm>

#include "screen/screen.h"

namespace {

// Strips only the space character from both ends; tabs and other blanks stay part of the text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Pads on the left to `width`, so "1234" in 6 columns is "  1234". A text longer than the width
// becomes all asterisks, so "1234567" in 5 is "*****". A negative width gives an empty string.
std::string right_align(const std::string& s, int width) {
  int len = static_cast<int>(s.size());
  if (len > width) return std::string(static_cast<size_t>(std::max(width, 0)), '*');
  return std::string(static_cast<size_t>(width - len), ' ') + s;
}

std::string to_utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) utf8_append(out, c);
  return out;
}

// The integer digits of a money field are its capacity less the two decimals, never below 1.
// Capacity 7 gives 5, hence 99,999.99.
int money_int_digits(const FieldFormat& f) { return std::max(1, f.capacity - 2); }

// True when typing more characters could still make `s` a value of the field.
bool could_become(const FieldFormat& f, const std::u32string& s) {
  // Counts code points against the entry width before any kind-specific check, so a too-long
  // candidate is refused whatever it contains.
  if (static_cast<int>(s.size()) > entry_width(f)) return false;
  switch (f.kind) {
    case FormatKind::text:
      return true;
    case FormatKind::digits: {
      int digits = 0;
      for (size_t i = 0; i < s.size(); ++i) {
        // A minus is accepted only as the first character and only when the field allows one. It
        // does not count as a digit: with width 3 and a minus, "-123" passes.
        if (s[i] == '-' && i == 0 && f.minus) continue;
        if (s[i] < '0' || s[i] > '9') return false;
        ++digits;
      }
      return digits <= f.width;
    }
    case FormatKind::money: {
      int before = 0, after = 0;
      bool point = false;
      for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c == '-' && i == 0 && f.minus) continue;
        // Only one point may appear, and commas are accepted only before it, anywhere and
        // uncounted. For capacity 7, "12,345.67" passes with 5 and 2 digits, "123456" fails with 6
        // integer digits and ".123" fails with 3 decimals.
        if (c == '.') {
          if (point) return false;
          point = true;
        } else if (c == ',') {
          if (point) return false;
        } else if (c >= '0' && c <= '9') {
          (point ? after : before)++;
        } else {
          return false;
        }
      }
      return before <= money_int_digits(f) && after <= 2;
    }
    case FormatKind::date: {
      // Allows at most two slashes, up to 2 digits before the second slash and up to 4 after it.
      // So "1/15/2025" passes and "123" fails on its third digit. Whether the day exists is left
      // to parse_value.
      int slashes = 0, run = 0;
      for (char32_t c : s) {
        if (c == '/') {
          if (++slashes > 2) return false;
          run = 0;
        } else if (c >= '0' && c <= '9') {
          if (++run > (slashes == 2 ? 4 : 2)) return false;
        } else {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

// Besides the listed navigation keys, any key whose f_number is 2 or more leaves the field;
// f_number 1 does not.
bool is_leaving_key(KeyCode k) {
  switch (k) {
    case K_ENTER: case K_TAB: case K_SHIFT_TAB: case K_UP: case K_DOWN: case K_PGUP:
    case K_PGDN: case K_CTRL_PGUP: case K_CTRL_PGDN: case K_CTRL_ENTER:
      return true;
  }
  return f_number(k) >= 2;
}

}  // namespace

int display_width(const FieldFormat& f) {
  switch (f.kind) {
    case FormatKind::text: return f.width;
    case FormatKind::digits: return f.width + (f.minus ? 1 : 0);
    case FormatKind::money: {
      // An explicit display width wins. Otherwise the width is the sign column, the integer
      // digits, one comma per group of three after the first, and 3 for the point and decimals.
      // Capacity 7 with a minus gives 1 + 5 + 1 + 3 = 10.
      if (f.display > 0) return f.display;
      int d = money_int_digits(f);
      return (f.minus ? 1 : 0) + d + (d - 1) / 3 + 3;
    }
    case FormatKind::date: return 8;
  }
  return f.width;
}

int entry_width(const FieldFormat& f) {
  return f.kind == FormatKind::date ? 10 : display_width(f);
}

std::string format_text(std::string_view text, int width) {
  // Decodes to code points before cutting or padding, so the result is exactly `width` characters
  // even for multi-byte UTF-8.
  std::u32string cps = utf8_decode(text);
  cps.resize(static_cast<size_t>(std::max(width, 0)), U' ');
  return to_utf8(cps);
}

std::string format_digits(int64_t n, int width) { return right_align(std::to_string(n), width); }

std::string format_money(Money m, int width) { return right_align(m.format(true), width); }

// When the variant holds the wrong alternative for the kind, the switch breaks out to a run of
// blanks as wide as the display width.
std::string format_value(const FieldFormat& f, const EntryValue& v) {
  int w = display_width(f);
  switch (f.kind) {
    case FormatKind::text:
      if (auto* s = std::get_if<std::string>(&v)) return format_text(*s, w);
      break;
    case FormatKind::digits:
      if (auto* n = std::get_if<int64_t>(&v)) return format_digits(*n, w);
      break;
    case FormatKind::money:
      if (auto* m = std::get_if<Money>(&v)) return format_money(*m, w);
      break;
    case FormatKind::date:
      if (auto* n = std::get_if<int64_t>(&v)) return format_date(static_cast<Date>(*n));
      break;
  }
  return std::string(static_cast<size_t>(w), ' ');
}

std::optional<EntryValue> parse_value(const FieldFormat& f, std::string_view text) {
  switch (f.kind) {
    case FormatKind::text: {
      // Only trailing spaces go, so leading spaces are kept as typed. The length limit counts
      // UTF-8 characters, not bytes.
      std::string_view t = trim_right(text);
      if (static_cast<int>(utf8_length(t)) > f.width) return std::nullopt;
      return EntryValue{std::string(t)};
    }
    case FormatKind::digits: {
      std::string_view t = trim(text);
      // A blank entry is the value 0, not a refusal.
      if (t.empty()) return EntryValue{int64_t{0}};
      bool neg = t.front() == '-';
      if (neg) {
        if (!f.minus) return std::nullopt;
        t.remove_prefix(1);
      }
      // Capping at 18 digits keeps n * 10 + digit within int64_t for every accepted input.
      if (t.empty() || static_cast<int>(t.size()) > f.width || t.size() > 18) return std::nullopt;
      int64_t n = 0;
      for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
      }
      return EntryValue{neg ? -n : n};
    }
    case FormatKind::money: {
      std::string_view t = trim(text);
      // A blank entry is a default Money. A value is refused when Money::parse fails, when it
      // exceeds the capacity, or when it is negative in a field without a minus.
      if (t.empty()) return EntryValue{Money{}};
      auto m = Money::parse(t);
      if (!m || !fits(*m, f.capacity)) return std::nullopt;
      if (m->cents() < 0 && !f.minus) return std::nullopt;
      return EntryValue{*m};
    }
    case FormatKind::date: {
      // The date is carried as its day number in the int64_t alternative, which is what
      // format_value expects back.
      auto d = parse_date(trim(text));
      if (!d) return std::nullopt;
      return EntryValue{int64_t{*d}};
    }
  }
  return std::nullopt;
}

KeyCode edit_field(Screen& scr, const FieldFormat& f, int row, int col, std::string& text,
                   const EditOptions& opt) {
  const int width = entry_width(f);
  const int shown = display_width(f);
  // A date is typed in 10 columns but shown in 8: the two columns beyond it come back after.
  std::vector<Cell> beyond;
  // Saves the cells from the end of the display width to the end of the entry width before the
  // editor writes over them; finish puts them back. For a date that is 2 cells. Columns past
  // SCREEN_COLS are saved as an empty Cell.
  for (int c = col + shown; c < col + width; ++c)
    beyond.push_back(c <= SCREEN_COLS ? scr.cell(row, c) : Cell{});

  // Text fields keep their leading spaces; other kinds are trimmed on both sides. Either way the
  // result is cut to the entry width.
  std::u32string buf =
      utf8_decode(f.kind == FormatKind::text ? trim_right(text) : trim(text));
  if (static_cast<int>(buf.size()) > width) buf.resize(static_cast<size_t>(width));
  size_t pos = opt.cursor_at_end ? buf.size() : 0;
  bool untouched = opt.replace_on_type;

  // Padding to the full width blanks out characters left over from a longer earlier text. The
  // cursor is clamped to the last column, so when pos equals width it stays inside the field.
  auto draw = [&] {
    std::u32string padded = buf;
    padded.resize(static_cast<size_t>(width), U' ');
    scr.show(row, col, to_utf8(padded), opt.attr);
    scr.cursor(row, col + std::min(static_cast<int>(pos), width - 1));
  };
  // Writes the final display text, restores the saved cells beyond the display width, and hides
  // the cursor before returning the key.
  auto finish = [&](const std::string& display, KeyCode k) {
    text = display;
    scr.show(row, col, display, opt.attr);
    for (int i = 0; i < static_cast<int>(beyond.size()); ++i)
      scr.put(row, col + shown + i, beyond[static_cast<size_t>(i)]);
    scr.cursor_off();
    return k;
  };

  for (;;) {
    draw();
    KeyCode k = scr.read_key();
    // Alerts are checked before the editing keys, so an alerted Left or Del ends the edit instead
    // of moving or deleting.
    bool alerted = std::find(opt.alerts.begin(), opt.alerts.end(), k) != opt.alerts.end();
    // Esc is never refused. A text the field cannot hold falls back to the text given on entry;
    // otherwise the typed value is reformatted.
    if (k == K_ESC || k == K_CTRL_ESC) {
      auto v = parse_value(f, to_utf8(buf));
      return finish(v ? format_value(f, *v) : text, k);
    }
    // On a refusal the loop continues with the buffer unchanged, so the cursor stays in the field.
    if (alerted || is_leaving_key(k)) {
      auto v = parse_value(f, to_utf8(buf));
      if (!v) {
        scr.beep();
        continue;
      }
      return finish(format_value(f, *v), k);
    }
    switch (k) {
      case K_LEFT:
        if (pos > 0) --pos;
        // Any cursor movement or deletion clears `untouched`, so the next printable key edits the
        // text instead of replacing it. Ins leaves `untouched` as it is.
        untouched = false;
        continue;
      case K_RIGHT:
        if (pos < buf.size()) ++pos;
        untouched = false;
        continue;
      case K_HOME:
        pos = 0;
        untouched = false;
        continue;
      case K_END:
        pos = buf.size();
        untouched = false;
        continue;
      case K_BACKSPACE:
        if (pos > 0) buf.erase(--pos, 1);
        untouched = false;
        continue;
      case K_DEL:
        if (pos < buf.size()) buf.erase(pos, 1);
        untouched = false;
        continue;
      case K_INS:
        scr.set_insert_mode(!scr.insert_mode());
        continue;
    }
    // Keys not handled above and not printable are ignored.
    if (!is_printable(k)) continue;
    std::u32string next;
    size_t next_pos;
    // The first printable key of an untouched field replaces the whole text with that one
    // character and puts the cursor after it.
    if (untouched) {
      next = std::u32string(1, static_cast<char32_t>(k));
      next_pos = 1;
    } else {
      next = buf;
      // Inserts in insert mode or at the end of the text, otherwise overwrites. With "123", pos 1
      // and overwrite, typing 9 gives "193".
      if (scr.insert_mode() || pos >= next.size()) next.insert(pos, 1, static_cast<char32_t>(k));
      else next[pos] = static_cast<char32_t>(k);
      next_pos = pos + 1;
    }
    // The edit is built on a copy, so a refused character leaves buf and pos as they were.
    if (!could_become(f, next)) {
      scr.beep();
      continue;
    }
    buf = std::move(next);
    // Clamps the cursor to the entry width, as draw also does.
    pos = std::min(next_pos, static_cast<size_t>(width));
    untouched = false;
  }
}
