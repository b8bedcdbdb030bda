// The terminal interface the screen layer draws through, and the virtual backend used by tests.
//
// A Terminal shows an area of rows x cols character cells (25 x 80 for the program) and delivers
// keys. Positions are 1-based, as the screens are numbered: line 1..25, column 1..80. A Cell is
// one character (a code point: one column each; code points 16 and 17 are the mark characters,
// which the backends show as triangles) and a small attribute set: normal (light grey on black),
// reverse (black on light grey, the selection bar) and bright. Drawing calls only change what the
// terminal will show; `flush` makes it visible. `read_key` blocks until a key arrives;
// `key_waiting` / `peek_key` never block.
//
// VirtualTerminal is an in-memory 80x25 grid with a queue of scripted keys, for tests: drawing
// lands in the grid at once, beeps are counted, and reading a key when the script is used up
// throws ScriptEnded, so a test that runs out of keys fails instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keys.h"

namespace attr {
inline constexpr uint8_t normal = 0;
inline constexpr uint8_t reverse = 1;  // black on light grey
inline constexpr uint8_t bright = 2;   // white on black (or with reverse: white on light grey)
}  // namespace attr

// The mark characters a bill, receipt or bank-book line carries when it is selected.
inline constexpr char32_t MARK_RIGHT = 16;  // shown as ►
inline constexpr char32_t MARK_LEFT = 17;   // shown as ◄

struct Cell {
  char32_t ch = U' ';
  uint8_t attr = attr::normal;
  bool operator==(const Cell&) const = default;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual int rows() const = 0;
  virtual int cols() const = 0;
  // Draws a run of cells from (row, col) rightwards; cells beyond the last column are cut off.
  virtual void put(int row, int col, std::span<const Cell> cells) = 0;
  virtual void set_cursor(int row, int col) = 0;  // shows the cursor there
  virtual void hide_cursor() = 0;
  virtual void flush() = 0;
  virtual KeyCode read_key() = 0;
  virtual bool key_waiting() = 0;
  // The key read_key would return next, or K_NONE when none is waiting (never blocks).
  virtual KeyCode peek_key() = 0;
  virtual void beep() = 0;
};

// Thrown by VirtualTerminal::read_key when the scripted keys are used up.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the scripted keys ran out") {}
};

class VirtualTerminal : public Terminal {
 public:
  explicit VirtualTerminal(int rows = 25, int cols = 80);

  int rows() const override { return rows_; }
  int cols() const override { return cols_; }
  void put(int row, int col, std::span<const Cell> cells) override;
  void set_cursor(int row, int col) override;
  void hide_cursor() override { cursor_visible_ = false; }
  void flush() override { ++flushes_; }
  KeyCode read_key() override;
  bool key_waiting() override { return !keys_.empty(); }
  KeyCode peek_key() override { return keys_.empty() ? K_NONE : keys_.front(); }
  void beep() override { ++beeps_; }

  // The script: keys are read in the order pushed.
  void push_key(KeyCode k) { keys_.push_back(k); }
  void push_keys(std::initializer_list<KeyCode> ks) { keys_.insert(keys_.end(), ks); }
  // Pushes the characters of a UTF-8 text, as typing it would.
  void type(std::string_view utf8);
  size_t keys_left() const { return keys_.size(); }
  // Runs before every key is read (with the key about to be returned), e.g. to take snapshots of
  // the screen at the moment the program waits.
  void on_read(std::function<void(KeyCode)> hook) { on_read_ = std::move(hook); }
  // Called when a key is read while none is queued: it may queue more (a benchmark feeding keys
  // one at a time, so none is ever waiting while the program works).
  void on_empty(std::function<void()> feeder) { on_empty_ = std::move(feeder); }

  int beeps() const { return beeps_; }
  int flushes() const { return flushes_; }
  const Cell& cell(int row, int col) const;  // throws std::out_of_range outside the grid
  uint8_t attr_at(int row, int col) const { return cell(row, col).attr; }
  // One line as UTF-8, all of its columns (trailing blanks kept); marks show as ► and ◄.
  std::string row_text(int row) const;
  // `len` cells from (row, col) as UTF-8 (cut at the last column).
  std::string text_at(int row, int col, int len) const;
  // Every line with trailing blanks removed, joined by '\n'.
  std::string screen_text() const;
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

 private:
  int rows_, cols_;
  std::vector<Cell> grid_;
  std::deque<KeyCode> keys_;
  std::function<void(KeyCode)> on_read_;
  std::function<void()> on_empty_;
  int beeps_ = 0, flushes_ = 0;
  bool cursor_visible_ = false;
  int cursor_row_ = 1, cursor_col_ = 1;
};

// UTF-8 helpers shared by the screen layer: code points of a text (invalid bytes become U+FFFD)
// and the UTF-8 of one code point (marks 16 / 17 as ► / ◄).
std::u32string utf8_decode(std::string_view text);
void utf8_append(std::string& out, char32_t ch);
// The number of characters (code points) of a UTF-8 text.
size_t utf8_length(std::string_view text);
