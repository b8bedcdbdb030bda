// The program entry over a session, and the title screen.
#include "app/frame.h"

#include "screen/binding.h"
#include "screen/frame_view.h"

namespace {
// 24 lines, so the start-up notices on line 25 do not cut into the border.
const Frame kTitle = {
    .height = 24,
    .width = 80,
    .border = true,
    .texts =
        {
            {6, 30, "T A L L Y V A N E"},
            {8, 22, "Bookkeeping for a household or a small"},
            {9, 22, "business: bills and checks, receipts and"},
            {10, 22, "deposits, bank books, statements and loans."},
            {14, 27, "Every cent accounted for."},
            {20, 20, "ENTER - Continue          ESC - Leave"},
        },
    .help = "TITLE",
};
}  // namespace

bool title_screen(Session& s) {
  FrameView view(s, kTitle);
  view.screen().refresh();
  if (!G_OPENFILES(s)) return false;
  KeyCode k = view.read_key();
  if (k == K_ESC || k == K_CTRL_ESC) return true;
  s.ACTION_CODE = 2;
  FMM(s);
  s.QUIT_FLAG = "N";
  view.screen().blank();
  return true;
}

int TVMAIN(Session& s) {
  s.scr.set_help_file(s.help_file);
  bool opened = title_screen(s);
  s.scr.set_attr(attr::normal);
  s.scr.blank();
  s.scr.cursor_off();
  s.scr.refresh();
  return opened ? 0 : 1;
}
