// Drives the real program in tmux for end-to-end tests: a private tmux server per session (its
// own -L socket), an 80x25 window started in a fresh books folder with the help file, keys sent
// with send-keys, the screen read with capture-pane. Waiting polls the screen for text with a
// timeout; it never relies on fixed sleeps alone.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

class Tmux {
 public:
  // Starts `build/tallyvane` in `dir` (created by the caller) with TVHELP.HLP copied into it.
  explicit Tmux(const std::filesystem::path& dir, const std::string& env = "") : dir_(dir) {
    static int counter = 0;
    socket_ = "tvtest-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::filesystem::copy_file(std::string(TV_BINARY_DIR) + "/TVHELP.HLP", dir / "TVHELP.HLP",
                               std::filesystem::copy_options::overwrite_existing);
    std::string prog = std::string(TV_BINARY_DIR) + "/tallyvane";
    // The shell prints the exit status and stays, so the end of the program can be read.
    std::string inner = env + " '" + prog + "'; echo EXIT=\\$?; sleep 600";
    run("new-session -d -x 80 -y 25 -c '" + dir.string() + "' \"" + inner + "\"");
    run("set-option -s escape-time 10");
  }
  ~Tmux() { run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Named keys as tmux spells them: "Enter", "Escape", "F1", "Down", "C-j" ...
  void key(const std::string& k) { run("send-keys " + k); }
  // Text typed literally.
  void type(const std::string& text) { run("send-keys -l '" + text + "'"); }
  std::string screen() { return output("capture-pane -p"); }
  std::string format(const std::string& f) { return output("display-message -p '" + f + "'"); }
  // Sends a signal to the program (the child of the pane's shell).
  void signal(const std::string& sig) {
    std::string shell = format("#{pane_pid}");
    while (!shell.empty() && shell.back() == '\n') shell.pop_back();
    std::string c = "pkill -" + sig + " -P " + shell + " tallyvane";
    if (std::system(c.c_str()) != 0) {
      // no such process: the test's own wait shows it
    }
  }

  // Polls the screen until it shows `text`; false after the timeout.
  bool wait_for(const std::string& text, int ms = 15000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }

 private:
  std::string command(const std::string& args) const {
    return "tmux -L " + socket_ + " -f /dev/null " + args;
  }
  void run(const std::string& args) {
    std::string c = command(args) + " >/dev/null 2>&1";
    if (std::system(c.c_str()) != 0) {
      // kill-server on an ended server is fine; other failures show up as missing text.
    }
  }
  std::string output(const std::string& args) {
    std::string out;
    FILE* p = popen(command(args).c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    return out;
  }

  std::filesystem::path dir_;
  std::string socket_;
};
