// The executable: the real terminal, the screen and the session over the current directory.
// Whatever cannot be handled where it happens (another copy of the program on these books, a
// store that failed) ends here: the terminal is restored first, then the message is printed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/frame.h"
#include "screen/curses_terminal.h"
#include "screen/screen.h"
#include "screen/session.h"

int main() {
  int status = 1;
  std::string failure;
  try {
    std::unique_ptr<CursesTerminal> term = std::make_unique<CursesTerminal>();
    try {
      Screen screen(*term);
      Session session(screen, std::filesystem::current_path());
      status = TVMAIN(session);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    term.reset();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    std::fprintf(stderr, "tallyvane: %s\n", failure.c_str());
    return 1;
  }
  return status;
}
