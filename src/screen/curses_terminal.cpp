// The ncursesw backend of Terminal (see curses_terminal.h). The only file that includes ncurses.
//
// The backend keeps a mirror of the 80x25 cells it was given, so it can redraw everything after
// the terminal was too small (the size message overwrote it) without asking the Screen. Keys
// come from wget_wch: characters and the function keys ncurses recognised are fed to a
// KeyDecoder, which also sees the escape sequences ncurses did not know, byte by byte.
//
// Restoring the terminal is one function guarded by a flag, so the destructor, a signal handler
// and the terminate handler can each call it and only the first does the work.
#define NCURSES_WIDECHAR 1
#include "screen/curses_terminal.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <langinfo.h>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 25, kCols = 80;
constexpr int kSequenceWaitMs = 40;

// Key codes we teach ncurses with define_key; above every code ncurses hands out itself.
constexpr int KC_CTRL_ENTER = KEY_MAX + 101;
constexpr int KC_CTRL_ESC = KEY_MAX + 102;
constexpr int KC_CTRL_PGUP = KEY_MAX + 103;
constexpr int KC_CTRL_PGDN = KEY_MAX + 104;

std::atomic<bool> g_restored{true};
bool g_extended_keys = false;  // modifyOtherKeys and Alt-sends-Escape were switched on
FILE* g_out = nullptr;         // the terminal's output stream

// Our own mode sequences go straight to the stream: ncurses has nothing buffered at the moments
// they are sent (before the first refresh, and after the last one).
void send_raw(const char* seq) {
  if (!g_out) return;
  ssize_t ignored = write(fileno(g_out), seq, std::strlen(seq));
  (void)ignored;
}
std::terminate_handler g_prev_terminate = nullptr;
struct sigaction g_prev_actions[3];
constexpr int kSignals[3] = {SIGINT, SIGTERM, SIGHUP};

void on_signal(int sig) {
  restore_terminal();
  // Die of the same signal, so the parent sees what happened.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void on_terminate() {
  restore_terminal();
  if (g_prev_terminate) g_prev_terminate();
  std::abort();
}

KeyCode from_curses(int code, const std::map<int, KeyCode>& extra) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) return K_F(code - KEY_F(0));
  switch (code) {
    case KEY_UP: return K_UP;
    case KEY_DOWN: return K_DOWN;
    case KEY_LEFT: case KEY_SLEFT: return K_LEFT;
    case KEY_RIGHT: case KEY_SRIGHT: return K_RIGHT;
    case KEY_HOME: case KEY_SHOME: case KEY_A1: return K_HOME;
    case KEY_END: case KEY_SEND: case KEY_C1: return K_END;
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return K_PGUP;
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return K_PGDN;
    case KEY_IC: case KEY_SIC: return K_INS;
    case KEY_DC: case KEY_SDC: return K_DEL;
    case KEY_BACKSPACE: return K_BACKSPACE;
    case KEY_ENTER: return K_ENTER;
    case KEY_BTAB: return K_SHIFT_TAB;
    case KEY_RESIZE: return K_RESIZE;
    case KC_CTRL_ENTER: return K_CTRL_ENTER;
    case KC_CTRL_ESC: return K_CTRL_ESC;
    case KC_CTRL_PGUP: return K_CTRL_PGUP;
    case KC_CTRL_PGDN: return K_CTRL_PGDN;
  }
  auto it = extra.find(code);
  return it == extra.end() ? K_NONE : it->second;
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* sp = nullptr;
  bool utf8 = false;
  bool linux_console = false;
  bool handlers = false;
  bool small = false;
  std::vector<Cell> mirror = std::vector<Cell>(kRows * kCols);
  bool cursor_on = false;
  int cursor_row = 1, cursor_col = 1;
  KeyDecoder dec;
  std::map<int, KeyCode> extra_keys;  // terminfo's own codes for Ctrl-PgUp and friends

  bool fits() const { return LINES >= kRows && COLS >= kCols; }

  void draw_cell(int row, int col, Cell c) {
    if (row > LINES || col > COLS) return;
    attr_t a = has_colors() ? COLOR_PAIR(1) : A_NORMAL;
    if (c.attr & attr::reverse) a |= A_REVERSE;
    if (c.attr & attr::bright) a |= A_BOLD;
    short pair = has_colors() ? 1 : 0;
    const cchar_t* line = nullptr;
    switch (c.ch) {
      case U'═': line = WACS_D_HLINE; break;
      case U'║': line = WACS_D_VLINE; break;
      case U'╔': line = WACS_D_ULCORNER; break;
      case U'╗': line = WACS_D_URCORNER; break;
      case U'╚': line = WACS_D_LLCORNER; break;
      case U'╝': line = WACS_D_LRCORNER; break;
      case U'─': line = WACS_HLINE; break;
      case U'│': line = WACS_VLINE; break;
      case U'┌': line = WACS_ULCORNER; break;
      case U'┐': line = WACS_URCORNER; break;
      case U'└': line = WACS_LLCORNER; break;
      case U'┘': line = WACS_LRCORNER; break;
    }
    cchar_t cc;
    wchar_t wc[CCHARW_MAX] = {};
    if (line) {
      attr_t la;
      short lp;
      getcchar(line, wc, &la, &lp, nullptr);
      a |= (la & A_ALTCHARSET);
    } else {
      char32_t ch = c.ch;
      if (ch == MARK_RIGHT) ch = utf8 ? (linux_console ? U'▶' : U'►') : U'>';
      else if (ch == MARK_LEFT) ch = utf8 ? (linux_console ? U'◀' : U'◄') : U'<';
      else if (ch < 32 || ch == 127) ch = U' ';
      else if (!utf8 && ch > 126) ch = U'?';
      wc[0] = static_cast<wchar_t>(ch);
      wc[1] = 0;
    }
    setcchar(&cc, wc, a, pair, nullptr);
    // Writing the bottom-right cell must not scroll the terminal.
    if (row == LINES && col == COLS) mvwins_wch(stdscr, row - 1, col - 1, &cc);
    else mvwadd_wch(stdscr, row - 1, col - 1, &cc);
  }

  void redraw_all() {
    werase(stdscr);
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c) draw_cell(r, c, mirror[(r - 1) * kCols + (c - 1)]);
  }

  void show_size_message() {
    werase(stdscr);
    curs_set(0);
    const std::string msg[] = {
        "Tallyvane needs a terminal",
        "of 80 columns and 25 lines.",
        "This one has " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
        "Please make the window larger.",
        "(Ctrl-C leaves the program.)",
    };
    int top = std::max(0, (LINES - 5) / 2);
    for (int i = 0; i < 5 && top + i < LINES; ++i) {
      int len = static_cast<int>(msg[i].size());
      mvwaddnstr(stdscr, top + i, std::max(0, (COLS - len) / 2), msg[i].c_str(), COLS);
    }
    wrefresh(stdscr);
  }

  // Called after ncurses reported a new size: the message, or everything drawn again (the
  // terminal may have lost any part of it).
  void resized() {
    small = !fits();
    if (small) {
      show_size_message();
      return;
    }
    redraw_all();
    apply_cursor();
    wrefresh(stdscr);
  }

  void apply_cursor() {
    if (cursor_on) {
      wmove(stdscr, cursor_row - 1, cursor_col - 1);
      curs_set(1);
    } else {
      curs_set(0);
    }
  }

  // One unit of input: a code point, a KeyCode for a recognised function key, or -1 when
  // nothing came within `timeout_ms` (-1: wait for ever).
  int read_unit(int timeout_ms) {
    wtimeout(stdscr, timeout_ms);
    wint_t wch = 0;
    int r = wget_wch(stdscr, &wch);
    if (r == ERR) return -1;
    if (r == KEY_CODE_YES) {
      KeyCode k = from_curses(static_cast<int>(wch), extra_keys);
      return k == K_NONE ? -2 : k;
    }
    return static_cast<int>(wch);
  }

  // While too small: only a resize (or Ctrl-C) gets out.
  void wait_until_big_enough() {
    show_size_message();
    while (small) {
      int u = read_unit(-1);
      if (u == 3) std::raise(SIGINT);
      if (u == K_RESIZE) resized();
    }
  }

  // Moves every unit that is already waiting into the decoder, without blocking.
  void pump() {
    while (!dec.has_key()) {
      int u = read_unit(0);
      if (u == -1) break;
      if (u == K_RESIZE) {
        resized();
        continue;
      }
      dec.feed(u);
    }
  }
};

CursesTerminal::CursesTerminal(const CursesOptions& opt) : impl_(std::make_unique<Impl>()) {
  if (!g_restored.load()) throw std::runtime_error("a terminal is already open");
  std::setlocale(LC_ALL, "");
  const char* cs = nl_langinfo(CODESET);
  impl_->utf8 = cs && std::strcmp(cs, "UTF-8") == 0;
  const char* term = opt.term ? opt.term : std::getenv("TERM");
  if (!term || !*term) throw std::runtime_error("TERM is not set: cannot start the screen");
  std::string tname = term;
  impl_->linux_console = tname == "linux";
  FILE* in = opt.in ? opt.in : stdin;
  FILE* out = opt.out ? opt.out : stdout;
  impl_->sp = newterm(term, out, in);
  if (!impl_->sp) throw std::runtime_error("cannot start the screen on terminal type " + tname);
  set_term(impl_->sp);
  g_restored = false;
  std::fflush(out);
  g_out = out;

  raw();
  noecho();
  // Enter must stay CR so that Ctrl-J (LF) can stand for Ctrl-Enter.
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (!std::getenv("ESCDELAY")) set_escdelay(25);
  curs_set(0);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    wbkgdset(stdscr, COLOR_PAIR(1) | ' ');
  }

  define_key("\033[27;5;13~", KC_CTRL_ENTER);
  define_key("\033[13;5u", KC_CTRL_ENTER);
  define_key("\033[27;5;27~", KC_CTRL_ESC);
  define_key("\033[27;5u", KC_CTRL_ESC);
  // The terminal's own description wins; the xterm sequences are only the fallback.
  const struct {
    const char* cap;
    const char* fallback;
    int our_code;
    KeyCode key;
  } modified[] = {
      {"kPRV5", "\033[5;5~", KC_CTRL_PGUP, K_CTRL_PGUP},
      {"kNXT5", "\033[6;5~", KC_CTRL_PGDN, K_CTRL_PGDN},
      {"kHOM5", "\033[1;5H", KC_CTRL_PGUP, K_CTRL_PGUP},
      {"kEND5", "\033[1;5F", KC_CTRL_PGDN, K_CTRL_PGDN},
      {"kcbt2", nullptr, 0, K_SHIFT_TAB},
  };
  for (const auto& m : modified) {
    char* seq = tigetstr(const_cast<char*>(m.cap));
    if (seq && seq != reinterpret_cast<char*>(-1)) {
      int code = key_defined(seq);
      if (code > 0) impl_->extra_keys[code] = m.key;
      else if (code == 0 && m.our_code) define_key(seq, m.our_code);
    } else if (m.fallback && key_defined(m.fallback) == 0) {
      define_key(m.fallback, m.our_code);
    }
  }

  if (tname.rfind("xterm", 0) == 0 || tname.rfind("tmux", 0) == 0 ||
      tname.rfind("screen", 0) == 0) {
    send_raw("\033[>4;1m\033[?1036s\033[?1036h");
    g_extended_keys = true;
  } else {
    g_extended_keys = false;
  }

  if (opt.install_handlers) {
    impl_->handlers = true;
    g_prev_terminate = std::set_terminate(on_terminate);
    for (int i = 0; i < 3; ++i) {
      struct sigaction sa {};
      sa.sa_handler = on_signal;
      sigemptyset(&sa.sa_mask);
      sigaction(kSignals[i], &sa, &g_prev_actions[i]);
    }
  }

  impl_->small = !impl_->fits();
  werase(stdscr);
  if (impl_->small) impl_->show_size_message();
  else wrefresh(stdscr);
}

CursesTerminal::~CursesTerminal() {
  restore_terminal();
  if (impl_->handlers) {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &g_prev_actions[i], nullptr);
    std::set_terminate(g_prev_terminate);
  }
  delscreen(impl_->sp);
  g_out = nullptr;
}

void restore_terminal() {
  if (g_restored.exchange(true)) return;
  if (g_extended_keys) send_raw("\033[?1036r\033[>4m");
  endwin();
}

int CursesTerminal::rows() const { return kRows; }
int CursesTerminal::cols() const { return kCols; }
bool CursesTerminal::too_small() const { return impl_->small; }

void CursesTerminal::put(int row, int col, std::span<const Cell> cells) {
  if (row < 1 || row > kRows) return;
  for (const Cell& c : cells) {
    if (col >= 1 && col <= kCols) {
      impl_->mirror[(row - 1) * kCols + (col - 1)] = c;
      if (!impl_->small) impl_->draw_cell(row, col, c);
    }
    ++col;
  }
}

void CursesTerminal::set_cursor(int row, int col) {
  impl_->cursor_on = true;
  impl_->cursor_row = row;
  impl_->cursor_col = col;
}

void CursesTerminal::hide_cursor() { impl_->cursor_on = false; }

void CursesTerminal::flush() {
  if (impl_->small) return;
  impl_->apply_cursor();
  wrefresh(stdscr);
}

KeyCode CursesTerminal::read_key() {
  Impl& m = *impl_;
  for (;;) {
    if (m.small) m.wait_until_big_enough();
    if (m.dec.has_key()) return m.dec.take();
    int u = m.read_unit(m.dec.pending() ? kSequenceWaitMs : -1);
    if (u == -1) {
      // Nothing more came: a lone Esc is the Esc key.
      if (m.dec.pending()) m.dec.idle();
      continue;
    }
    if (u == K_RESIZE) {
      m.resized();
      continue;
    }
    m.dec.feed(u);
  }
}

bool CursesTerminal::key_waiting() {
  impl_->pump();
  return impl_->dec.has_key() || impl_->dec.pending();
}

KeyCode CursesTerminal::peek_key() {
  impl_->pump();
  return impl_->dec.peek();
}

void CursesTerminal::beep() { ::beep(); }
