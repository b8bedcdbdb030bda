// Opening the six data files at start-up, with their line-25 notices, repairs and halts.
#include "app/frame.h"

#include <optional>

#include "screen/frame_view.h"
#include "screen/session.h"

namespace {
// The halt: the error stays on screen until the user chooses to quit; continuing shows it again,
// so the program never runs on without the file.
void halt(Session& s, const std::string& message) {
  Screen& scr = s.scr;
  Window w(scr, Area::centred(7, 60), WindowOptions{.boxed = true, .help = "TITLE"});
  Area in = w.inner();
  scr.show(in.top + 1, in.left + 2, message.substr(0, in.width() - 4));
  scr.show(in.top + 3, in.left + 2, "Q - Quit the program      C - Continue");
  for (;;) {
    scr.cursor_off();
    KeyCode k = scr.read_key();
    if (k == 'q' || k == 'Q' || k == K_ESC || k == K_CTRL_ESC) return;
    // Continuing cannot go on without the file: the same halt shows again.
    scr.beep();
  }
}
}  // namespace

bool G_OPENFILES(Session& s) {
  Screen& scr = s.scr;
  for (File* f : s.all) {
    std::string name(f->name());
    scr.show_centred(25, "OPENING FILE: " + name);
    scr.refresh();
    int err = f->open();
    if (err == store_error::kRebuildKeys) {
      scr.show_centred(25, "REBUILDING KEY FILES FOR " + name, attr::reverse);
      scr.refresh();
      err = f->build();
      scr.show_centred(25, "");
    } else if (err == store_error::kFileNotFound) {
      err = f->create();
    }
    if (err != 0) {
      halt(s, name + ": " + f->error_text());
      return false;
    }
  }
  scr.show_centred(25, "");
  return true;
}
