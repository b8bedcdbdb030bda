// Screen and Window (see screen.h): the cell grid, its drawing operations, the refresh that sends
// only changed cells, and windows that restore what they covered.
#include "screen/screen.h"

#include <algorithm>
#include <stdexcept>

#include "screen/help.h"

// Out-of-range sizes are clamped to the screen; the leftover rows or columns are halved rounding
// down, so an odd one falls below or to the right.
Area Area::centred(int height, int width) {
  height = std::clamp(height, 1, SCREEN_ROWS);
  width = std::clamp(width, 1, SCREEN_COLS);
  int top = (SCREEN_ROWS - height) / 2 + 1;
  int left = (SCREEN_COLS - width) / 2 + 1;
  return {top, left, top + height - 1, left + width - 1};
}

namespace {
// The part of an area that lies on the screen (possibly empty: bottom < top).
Area clip(Area a) {
  a.top = std::max(a.top, 1);
  a.left = std::max(a.left, 1);
  a.bottom = std::min(a.bottom, SCREEN_ROWS);
  a.right = std::min(a.right, SCREEN_COLS);
  return a;
}
}  // namespace

// grid_ holds what the program drew; sent_ holds what refresh last passed to the terminal, and the
// two are compared cell by cell.
Screen::Screen(Terminal& term)
    : term_(term), grid_(SCREEN_ROWS * SCREEN_COLS), sent_(SCREEN_ROWS * SCREEN_COLS) {}

void Screen::show(int row, int col, std::string_view utf8) { show(row, col, utf8, attr_); }

// A row off the screen draws nothing, while columns before 1 use up characters without drawing
// them: text starting at column -2 loses its first three characters.
void Screen::show(int row, int col, std::string_view utf8, uint8_t a) {
  if (row < 1 || row > SCREEN_ROWS) return;
  for (char32_t ch : utf8_decode(utf8)) {
    if (col > SCREEN_COLS) break;
    // Control characters other than the marks would move a real terminal's cursor.
    if (ch < 32 && ch != MARK_RIGHT && ch != MARK_LEFT) ch = U' ';
    if (col >= 1) at(row, col) = Cell{ch, a};
    ++col;
  }
}

void Screen::show_centred(int row, std::string_view utf8) { show_centred(row, utf8, attr_); }

void Screen::show_centred(int row, std::string_view utf8, uint8_t a) {
  blank({row, 1, row, SCREEN_COLS});
  int len = static_cast<int>(utf8_length(utf8));
  // The length counts characters, not bytes; text longer than the row starts at column 1 and is
  // cut at the right edge.
  show(row, std::max(1, (SCREEN_COLS - len) / 2 + 1), utf8, a);
}

void Screen::blank() { blank(Area::whole()); }

// Clipping first makes an area wholly off the screen draw nothing, since its bottom ends up above
// its top or its right left of its left.
void Screen::blank(Area a) {
  a = clip(a);
  for (int r = a.top; r <= a.bottom; ++r)
    for (int c = a.left; c <= a.right; ++c) at(r, c) = Cell{U' ', attr_};
}

void Screen::box(Area a, BoxStyle style) { box(a, style, attr_); }

// The box is not clipped; put drops any border cell that falls off the screen.
void Screen::box(Area a, BoxStyle style, uint8_t at_attr) {
  bool dbl = style == BoxStyle::double_line;
  char32_t h = dbl ? U'═' : U'─', v = dbl ? U'║' : U'│';
  char32_t tl = dbl ? U'╔' : U'┌', tr = dbl ? U'╗' : U'┐';
  char32_t bl = dbl ? U'╚' : U'└', br = dbl ? U'╝' : U'┘';
  for (int c = a.left + 1; c < a.right; ++c) {
    put(a.top, c, {h, at_attr});
    put(a.bottom, c, {h, at_attr});
  }
  for (int r = a.top + 1; r < a.bottom; ++r) {
    put(r, a.left, {v, at_attr});
    put(r, a.right, {v, at_attr});
  }
  put(a.top, a.left, {tl, at_attr});
  put(a.top, a.right, {tr, at_attr});
  put(a.bottom, a.left, {bl, at_attr});
  put(a.bottom, a.right, {br, at_attr});
}

void Screen::fill_attr(Area a, uint8_t a_attr) {
  a = clip(a);
  for (int r = a.top; r <= a.bottom; ++r)
    for (int c = a.left; c <= a.right; ++c) at(r, c).attr = a_attr;
}

void Screen::put(int row, int col, Cell c) {
  if (inside(row, col)) at(row, col) = c;
}

const Cell& Screen::cell(int row, int col) const {
  if (!inside(row, col)) throw std::out_of_range("cell outside the screen");
  return grid_[(row - 1) * SCREEN_COLS + (col - 1)];
}

// The column is kept on the screen, but a row outside it makes cell throw.
std::string Screen::text_at(int row, int col, int len) const {
  std::string out;
  for (int c = std::max(col, 1); c < col + len && c <= SCREEN_COLS; ++c)
    utf8_append(out, cell(row, c).ch);
  return out;
}

// Any background other than black becomes reverse and only a white foreground becomes bright, so
// all other colours map to these two attributes.
void Screen::colour(Colour fg, Colour bg) {
  uint8_t a = attr::normal;
  if (bg != Colour::black) a |= attr::reverse;
  if (fg == Colour::white) a |= attr::bright;
  attr_ = a;
}

// Positions outside the screen are clamped to its nearest edge instead of being refused.
void Screen::cursor(int row, int col) {
  cursor_on_ = true;
  cursor_row_ = std::clamp(row, 1, SCREEN_ROWS);
  cursor_col_ = std::clamp(col, 1, SCREEN_COLS);
}

void Screen::cursor_off() { cursor_on_ = false; }

// Before the first refresh sent_valid_ is false, so every cell counts as changed and each row goes
// out as one run; the cursor is re-placed whenever cells were sent or it moved, and the terminal
// is flushed only when something was sent.
void Screen::refresh() {
  bool sent_any = false;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    const Cell* row = &grid_[(r - 1) * SCREEN_COLS];
    Cell* shown = &sent_[(r - 1) * SCREEN_COLS];
    int c = 0;
    while (c < SCREEN_COLS) {
      if (sent_valid_ && row[c] == shown[c]) {
        ++c;
        continue;
      }
      // One run of changed cells goes to the terminal as one call.
      int start = c;
      // The run lasts while cells differ: if indexes 3 to 5 changed, one put starts at column 4
      // (index plus 1) with three cells.
      while (c < SCREEN_COLS && !(sent_valid_ && row[c] == shown[c])) {
        shown[c] = row[c];
        ++c;
      }
      term_.put(r, start + 1, std::span<const Cell>(row + start, c - start));
      sent_any = true;
    }
  }
  bool cursor_moved = cursor_on_ != sent_cursor_on_ || !sent_valid_ ||
                      (cursor_on_ && (cursor_row_ != sent_cursor_row_ ||
                                      cursor_col_ != sent_cursor_col_));
  if (cursor_moved || sent_any) {
    if (cursor_on_) term_.set_cursor(cursor_row_, cursor_col_);
    else term_.hide_cursor();
    sent_cursor_on_ = cursor_on_;
    sent_cursor_row_ = cursor_row_;
    sent_cursor_col_ = cursor_col_;
  }
  sent_valid_ = true;
  if (sent_any || cursor_moved) term_.flush();
}

// Refreshing before every read keeps the terminal current while waiting; F1 opens help, unless
// disabled or help is already open, and the loop then waits for the next key.
KeyCode Screen::read_key(bool f1_is_help) {
  for (;;) {
    refresh();
    KeyCode k = term_.read_key();
    if (k == K_F1 && f1_is_help && !in_help_) {
      help();
      continue;
    }
    return k;
  }
}

// The flag stops help opening inside help and is cleared on an exception so a later F1 still
// works.
void Screen::help() {
  if (in_help_) return;
  in_help_ = true;
  try {
    show_help(*this, help_name_, help_file_);
  } catch (...) {
    in_help_ = false;
    throw;
  }
  in_help_ = false;
}

// The window saves the covered cells of its clipped area row by row together with the cursor,
// attribute and help name, then blanks and boxes the area in its own attribute.
Window::Window(Screen& s, Area a, WindowOptions opt)
    : s_(s),
      area_(clip(a)),
      boxed_(opt.boxed),
      cursor_on_(s.cursor_visible()),
      cursor_row_(s.cursor_row()),
      cursor_col_(s.cursor_col()),
      attr_(s.current_attr()),
      help_(s.help_name()) {
  saved_.reserve(static_cast<size_t>(std::max(0, area_.height() * area_.width())));
  for (int r = area_.top; r <= area_.bottom; ++r)
    for (int c = area_.left; c <= area_.right; ++c) saved_.push_back(s.cell(r, c));
  if (!opt.help.empty()) s.set_help_name(opt.help);
  s.set_attr(opt.attr);
  s.blank(area_);
  if (boxed_) s.box(area_, opt.style, opt.attr);
}

// Cells come back in the same row-major order they were saved; windows must be destroyed in
// reverse order of creation so each restores what lay beneath it.
Window::~Window() {
  size_t i = 0;
  for (int r = area_.top; r <= area_.bottom; ++r)
    for (int c = area_.left; c <= area_.right; ++c) s_.put(r, c, saved_[i++]);
  s_.set_attr(attr_);
  s_.set_help_name(help_);
  if (cursor_on_) s_.cursor(cursor_row_, cursor_col_);
  else s_.cursor_off();
}

// A boxed window's inner area is one cell smaller on every side, leaving the border alone.
Area Window::inner() const {
  if (!boxed_) return area_;
  return {area_.top + 1, area_.left + 1, area_.bottom - 1, area_.right - 1};
}
