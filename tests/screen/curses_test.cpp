// The ncurses backend without a real terminal: newterm() on a pipe (keys) and a file (output),
// with TERM=xterm and the size given by LINES / COLUMNS. Checks the decoded keys, the drawn
// text, the size message of a small terminal, and that the terminal is restored when the
// program ends normally, by a signal or through std::terminate.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "screen/curses_terminal.h"
#include "screen/screen.h"

namespace fs = std::filesystem;

namespace {

// The sequence the backend must write when it starts, before any drawing. The tests only search
// the output file for it, so a change to what the backend emits at start-up has to be mirrored
// here.
const std::string kExtendedOn = "\x1b[>4;1m\x1b[?1036s\x1b[?1036h";
// Expected only once the terminal has been restored: the drawing test checks it is absent while
// the terminal is alive and present after reset, and the child tests look for it after a signal or
// std::terminate.
const std::string kExtendedOff = "\x1b[?1036r\x1b[>4m";

class Curses : public ::testing::Test {
 protected:
  void SetUp() override { start(25, 80); }
  // The terminal is reset first so that it restores and flushes while the FILE streams it was
  // given are still open; the streams, the write end of the pipe and the directory go after it.
  void TearDown() override {
    term.reset();
    // The null and -1 checks cover a start that stopped at the pipe assertion before opening the
    // streams.
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    if (keys_fd >= 0) close(keys_fd);
    fs::remove_all(dir);
  }

  // The environment is set before the terminal is built because ncurses reads TERM, LINES and
  // COLUMNS when the terminal is created. ESCDELAY is removed so a value inherited from the caller
  // cannot change how a lone Esc is timed.
  void start(int rows, int cols, bool handlers = false) {
    setenv("TERM", "xterm", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(cols).c_str(), 1);
    unsetenv("ESCDELAY");
    // A random suffix keeps the directories of parallel or repeated runs apart.
    std::random_device rd;
    dir = fs::temp_directory_path() / ("tv_curses_" + std::to_string(rd()));
    fs::create_directories(dir);
    // The read end of the pipe becomes the terminal's key input, and the test keeps the write end
    // to feed it bytes. Output goes to a file so it can be read back whole.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    in = fdopen(fds[0], "r");
    keys_fd = fds[1];
    out_path = dir / "out";
    out = std::fopen(out_path.c_str(), "w");
    term = std::make_unique<CursesTerminal>(
        CursesOptions{.in = in, .out = out, .term = "xterm", .install_handlers = handlers});
  }
  // A short write fails the test at once rather than leaving part of a key sequence unsent.
  void send(const std::string& bytes) {
    ASSERT_EQ(write(keys_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The flush is needed because the backend writes through the stdio buffer of out. Without it,
  // the file could lack the latest output. The result is everything written since start, start-up
  // sequences included.
  std::string output() {
    std::fflush(out);
    std::ifstream f(out_path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }

  fs::path dir, out_path;
  FILE* in = nullptr;
  FILE* out = nullptr;
  int keys_fd = -1;
  std::unique_ptr<CursesTerminal> term;
};

// Each row sends its bytes and reads exactly one key, so a byte left undecoded would be taken as
// the next row's key. The unknown-sequence row checks that the whole sequence is swallowed and
// only 'k' comes back. The lone Esc is last so nothing follows it in the pipe.
TEST_F(Curses, DecodesKeysFromTheTerminal) {
  struct Row {
    const char* what;
    std::string bytes;
    KeyCode key;
  } rows[] = {
      {"Up", "\x1b[A", K_UP},
      {"F1 from terminfo", "\x1bOP", K_F1},
      {"F10", "\x1b[21~", K_F10},
      {"Ctrl-Enter modifyOtherKeys", "\x1b[27;5;13~", K_CTRL_ENTER},
      {"Ctrl-Enter CSI u", "\x1b[13;5u", K_CTRL_ENTER},
      {"Ctrl-J", "\n", K_CTRL_ENTER},
      {"Enter", "\r", K_ENTER},
      {"Ctrl-Esc", "\x1b[27;5;27~", K_CTRL_ESC},
      {"Ctrl-X", "\x18", K_CTRL_ESC},
      {"Ctrl-PgUp from kPRV5", "\x1b[5;5~", K_CTRL_PGUP},
      {"Ctrl-PgDn from kNXT5", "\x1b[6;5~", K_CTRL_PGDN},
      {"Ctrl-Home", "\x1b[1;5H", K_CTRL_PGUP},
      {"Ctrl-End", "\x1b[1;5F", K_CTRL_PGDN},
      {"Shift-Tab", "\x1b[Z", K_SHIFT_TAB},
      {"Alt-3", "\x1b" "3", K_F3},
      {"Alt-0", "\x1b" "0", K_F10},
      {"Del", "\x1b[3~", K_DEL},
      {"Backspace", "\x7f", K_BACKSPACE},
      {"a letter after an unknown sequence", "\x1b[99;9~k", 'k'},
      {"UTF-8", "\xc3\xa9", 0xE9},
      {"lone Esc", "\x1b", K_ESC},
  };
  // Comparing key names rather than codes makes a failure print readable keys.
  for (const Row& r : rows) {
    send(r.bytes);
    EXPECT_EQ(key_name(term->read_key()), key_name(r.key)) << r.what;
  }
}

TEST_F(Curses, KeyWaitingAndPeekDoNotConsume) {
  // With nothing in the pipe, both calls must return at once instead of blocking.
  EXPECT_FALSE(term->key_waiting());
  EXPECT_EQ(term->peek_key(), K_NONE);
  send("ab");
  EXPECT_TRUE(term->key_waiting());
  EXPECT_EQ(term->peek_key(), 'a');
  EXPECT_EQ(term->read_key(), 'a');
  EXPECT_EQ(term->read_key(), 'b');
}

TEST_F(Curses, DrawsTheScreenAndRestoresTheTerminalOnExit) {
  Screen scr{*term};
  scr.box({1, 1, 25, 80});
  scr.show(3, 30, "Korvel   Tallyvane");
  // The control bytes around the text must come out as the marks searched for below, not as raw
  // bytes.
  scr.show(7, 13, std::string("\x11") + "All bills" + "\x10");
  scr.refresh();
  std::string drawn = output();
  ASSERT_NE(drawn.find(kExtendedOn), std::string::npos);
  EXPECT_LT(drawn.find(kExtendedOn), drawn.find("Korvel")) << "modifyOtherKeys before drawing";
  EXPECT_NE(drawn.find("Tallyvane"), std::string::npos);
  EXPECT_NE(drawn.find("All bills"), std::string::npos);
  EXPECT_NE(drawn.find("\u25C4"), std::string::npos);  // the left mark
  EXPECT_NE(drawn.find("\u2554"), std::string::npos);  // ╔
  EXPECT_EQ(drawn.find(kExtendedOff), std::string::npos);
  // Destroying the terminal is what must write the restoring sequence.
  term.reset();
  EXPECT_NE(output().find(kExtendedOff), std::string::npos);
}

TEST_F(Curses, SmallTerminalAsksForTheSize) {
  // The default 25x80 terminal from SetUp is torn down by hand, in TearDown's order, before
  // starting again at 70 columns and 20 lines, which is below 80x25.
  term.reset();
  std::fclose(in);
  std::fclose(out);
  close(keys_fd);
  fs::remove_all(dir);
  start(20, 70);
  EXPECT_TRUE(term->too_small());
  Screen scr{*term};
  scr.show(1, 1, "must not be drawn");
  scr.refresh();
  std::string drawn = output();
  // The message states both the needed size and the actual one, and nothing the screen was asked
  // to draw gets through.
  EXPECT_NE(drawn.find("of 80 columns and 25 lines."), std::string::npos);
  EXPECT_NE(drawn.find("70 x 20"), std::string::npos);
  EXPECT_EQ(drawn.find("must not be drawn"), std::string::npos);
}

// Runs `body` in a child that owns a terminal with handlers; gives its wait status and output.
std::pair<int, std::string> in_child(void (*body)()) {
  // A random file name keeps concurrent children apart; the pipe only supplies an input stream,
  // and nothing is ever written to it.
  std::random_device rd;
  fs::path path = fs::temp_directory_path() / ("tv_curses_child_" + std::to_string(rd()));
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    FILE* in = fdopen(fds[0], "r");
    FILE* out = std::fopen(path.c_str(), "w");
    // The terminal is never deleted, so the restoring sequence in the output can come only from
    // the signal or terminate handling, not from a destructor.
    auto* t = new CursesTerminal(CursesOptions{.in = in, .out = out, .term = "xterm"});
    (void)t;
    body();
    // _exit skips destructors and atexit work, which keeps that proof intact should a body return.
    _exit(0);
  }
  int status = 0;
  // The parent waits before reading the file so the child's output is complete.
  waitpid(pid, &status, 0);
  close(fds[0]);
  close(fds[1]);
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  fs::remove(path);
  return {status, ss.str()};
}

TEST(CursesExit, SignalsRestoreTheTerminalAndStillEndTheProgram) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    // A static rather than a captured variable, because the lambda must convert to a plain
    // function pointer and so cannot capture sig.
    static int current;
    current = sig;
    auto [status, out] = in_child([] { std::raise(current); });
    // The child must still die by the same signal after restoring, not exit normally.
    ASSERT_TRUE(WIFSIGNALED(status)) << sig;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_NE(out.find(kExtendedOff), std::string::npos) << sig;
  }
}

TEST(CursesExit, AnUncaughtExceptionRestoresTheTerminal) {
  // std::terminate aborts by default, hence SIGABRT.
  auto [status, out] = in_child([] { std::terminate(); });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  EXPECT_NE(out.find(kExtendedOff), std::string::npos);
}

}  // namespace
