// Screen: the program's 80x25 display, drawn through a Terminal.
//
// The screen keeps its own grid of cells (line 1..25, column 1..80, 1-based as the screens are
// numbered) and a copy of what the terminal shows; `refresh` sends only the cells that differ, so
// redrawing a whole screen that did not change costs nothing on the terminal. Text comes in as
// UTF-8 and takes one column per character; anything beyond column 80 or outside lines 1..25 is
// cut off, never wrapped. Output without an explicit attribute uses the current colour.
//
// A Window opens over a rectangle of the screen and saves the cells it covers; destroying it puts
// them back exactly, with the cursor and the help name as they were. Windows nest (a form over a
// list over the menu) and must close in reverse order of opening, which their scopes give.
//
// The screen also holds the current help name and the help file: F1 read through `read_key`
// (and inside field editing) opens the help window for that name (help.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keys.h"
#include "screen/terminal.h"

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;

// A rectangle of the screen, corners included, 1-based.
struct Area {
  int top = 1, left = 1, bottom = SCREEN_ROWS, right = SCREEN_COLS;
  int height() const { return bottom - top + 1; }
  int width() const { return right - left + 1; }
  static Area whole() { return {}; }
  // A height x width rectangle centred on the screen.
  static Area centred(int height, int width);
  bool operator==(const Area&) const = default;
};

enum class Colour : uint8_t { black, light_grey, white };
enum class BoxStyle : uint8_t { double_line, single_line };

class Screen {
 public:
  explicit Screen(Terminal& term);

  // Writes text from (row, col) on; the attribute is the current colour unless given.
  void show(int row, int col, std::string_view utf8);
  void show(int row, int col, std::string_view utf8, uint8_t attr);
  // Text centred in the 80 columns of a line, which is blanked first (line 25 notices).
  void show_centred(int row, std::string_view utf8);
  void show_centred(int row, std::string_view utf8, uint8_t attr);
  // Blanks the whole screen / an area, in the current colour.
  void blank();
  void blank(Area a);
  // Draws a border on the edge of the area (its inside is left alone).
  void box(Area a, BoxStyle style = BoxStyle::double_line);
  void box(Area a, BoxStyle style, uint8_t attr);
  // Changes the attribute of every cell of an area, keeping the characters (the selection bar).
  void fill_attr(Area a, uint8_t attr);
  void put(int row, int col, Cell c);
  const Cell& cell(int row, int col) const;  // throws std::out_of_range outside the screen
  // `len` cells from (row, col) as UTF-8.
  std::string text_at(int row, int col, int len) const;

  // Colours of following output: light grey on black is normal, a light background is reverse,
  // a white foreground is bright.
  void colour(Colour fg, Colour bg);
  void set_attr(uint8_t a) { attr_ = a; }
  uint8_t current_attr() const { return attr_; }

  void cursor(int row, int col);
  void cursor_off();
  bool cursor_visible() const { return cursor_on_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

  void beep() { term_.beep(); }
  // Sends the changed cells and the cursor to the terminal and makes them visible.
  void refresh();
  // Forgets what the terminal shows, so the next refresh sends every cell.
  void invalidate() { sent_valid_ = false; }

  // Refreshes, then waits for a key. F1 opens the help window of the current help name and is
  // not returned (unless `f1_is_help` is false); the next key is read instead.
  KeyCode read_key(bool f1_is_help = true);
  bool key_waiting() { return term_.key_waiting(); }
  KeyCode peek_key() { return term_.peek_key(); }

  // Insert (true) or overwrite mode of field editing; Ins toggles it and it stays between fields.
  bool insert_mode() const { return insert_mode_; }
  void set_insert_mode(bool on) { insert_mode_ = on; }

  const std::string& help_name() const { return help_name_; }
  void set_help_name(std::string name) { help_name_ = std::move(name); }
  const std::filesystem::path& help_file() const { return help_file_; }
  void set_help_file(std::filesystem::path p) { help_file_ = std::move(p); }
  // Opens the help window for the current help name (help.h).
  void help();

  Terminal& terminal() { return term_; }

 private:
  Cell& at(int row, int col) { return grid_[(row - 1) * SCREEN_COLS + (col - 1)]; }
  static bool inside(int row, int col) {
    return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS;
  }

  Terminal& term_;
  std::vector<Cell> grid_, sent_;
  bool sent_valid_ = false;
  uint8_t attr_ = attr::normal;
  bool cursor_on_ = false;
  int cursor_row_ = 1, cursor_col_ = 1;
  bool sent_cursor_on_ = false;
  int sent_cursor_row_ = 0, sent_cursor_col_ = 0;
  bool insert_mode_ = true;
  bool in_help_ = false;
  std::string help_name_;
  std::filesystem::path help_file_ = "TVHELP.HLP";
};

// Sets the screen's help name for a scope and puts the previous one back when it ends.
class HelpScope {
 public:
  HelpScope(Screen& s, std::string name) : s_(s), saved_(s.help_name()) {
    s.set_help_name(std::move(name));
  }
  ~HelpScope() { s_.set_help_name(saved_); }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  Screen& s_;
  std::string saved_;
};

struct WindowOptions {
  bool boxed = false;
  BoxStyle style = BoxStyle::double_line;
  std::string help;  // when not empty, the help name while the window is open
  uint8_t attr = attr::normal;  // colour the window is cleared and boxed in
};

// A rectangle opened over the screen: saves the covered cells (and the cursor, the colour and the
// help name), blanks it and draws its border; the destructor restores all of them exactly.
class Window {
 public:
  Window(Screen& s, Area a, WindowOptions opt = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Area area() const { return area_; }
  // The area inside the border (the whole area when unboxed).
  Area inner() const;

 private:
  Screen& s_;
  Area area_;
  bool boxed_;
  std::vector<Cell> saved_;
  bool cursor_on_;
  int cursor_row_, cursor_col_;
  uint8_t attr_;
  std::string help_;
};
