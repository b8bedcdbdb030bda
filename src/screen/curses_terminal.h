// CursesTerminal: the Terminal of a real text terminal, through ncursesw (the only file of the
// program that includes ncurses is its implementation).
//
// It draws the 80x25 area at the top left of the terminal in light grey on black, with the
// double-line box characters of the terminal, the marks 16 / 17 as ► / ◄ (▶ / ◀ on the Linux
// console, > / < when the locale is not UTF-8). Keys are decoded by KeyDecoder (keys.h), with
// Ctrl-Enter, Ctrl-Esc and Ctrl-PgUp / Ctrl-PgDn taught to ncurses as well. A terminal smaller
// than 80x25 shows a message asking for 80x25 and waits for a resize (Ctrl-C leaves); the screen
// is redrawn when the size is enough again.
//
// The terminal is restored (modifyOtherKeys and Alt-sends-Escape reset, endwin) by the
// destructor and, once the handlers are installed, on SIGINT, SIGTERM, SIGHUP and
// std::terminate. Only one CursesTerminal may exist at a time.
#pragma once

#include <cstdio>
#include <memory>

#include "screen/terminal.h"

struct CursesOptions {
  // The terminal's streams; null means the process's own terminal (stdin / stdout).
  FILE* in = nullptr;
  FILE* out = nullptr;
  // The terminal type; null means $TERM.
  const char* term = nullptr;
  // Restore the terminal on SIGINT, SIGTERM, SIGHUP and std::terminate.
  bool install_handlers = true;
};

class CursesTerminal : public Terminal {
 public:
  // Throws std::runtime_error when the terminal cannot be started (unknown type, no terminal).
  explicit CursesTerminal(const CursesOptions& opt = {});
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  int rows() const override;
  int cols() const override;
  void put(int row, int col, std::span<const Cell> cells) override;
  void set_cursor(int row, int col) override;
  void hide_cursor() override;
  void flush() override;
  KeyCode read_key() override;
  bool key_waiting() override;
  KeyCode peek_key() override;
  void beep() override;

  // True while the terminal is smaller than 80x25 and shows the size message.
  bool too_small() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Restores the terminal of the running CursesTerminal, if any (safe to call more than once).
void restore_terminal();
