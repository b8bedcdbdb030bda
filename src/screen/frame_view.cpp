// Window-relative drawing for the list and form engines.
#include "screen/frame_view.h"

#include <string>

#include "screen/field.h"

namespace {
// A frame at least as tall and as wide as the screen takes the whole screen area; any smaller
// frame is centred at its declared height and width.
Area frame_area(const Frame& f) {
  if (f.height >= SCREEN_ROWS && f.width >= SCREEN_COLS) return Area::whole();
  return Area::centred(f.height, f.width);
}
}  // namespace

FrameView::FrameView(Session& s, const Frame& f)
    : scr_(s.scr), win_(s.scr, frame_area(f), WindowOptions{.boxed = f.border, .help = f.help}) {
  // The cursor is hidden before the frame's fixed texts are drawn once here, at window-relative
  // positions.
  scr_.cursor_off();
  for (const ScreenText& t : f.texts) show(t.row, t.col, t.text);
}

void FrameView::show(int row, int col, std::string_view text, uint8_t a) {
  scr_.show(abs_row(row), abs_col(col), text, a);
}

void FrameView::blank(int row, int col, int width) {
  if (width <= 0) return;
  scr_.show(abs_row(row), abs_col(col), std::string(width, ' '), attr::normal);
}

void FrameView::highlight(int row, int col, int width) {
  if (width <= 0) return;
  int r = abs_row(row), c = abs_col(col);
  // Only the attribute changes; the characters stay. The area's columns are inclusive, so column 5
  // with width 3 covers columns 5 to 7.
  scr_.fill_attr(Area{r, c, r, c + width - 1}, attr::reverse);
}

void FrameView::cursor(int row, int col) { scr_.cursor(abs_row(row), abs_col(col)); }
void FrameView::cursor_off() { scr_.cursor_off(); }

void FrameView::popup(std::optional<Window>& slot, int height, int width, std::string_view text) {
  // emplace replaces any window already held in the slot.
  slot.emplace(scr_, Area::centred(height, width), WindowOptions{.boxed = true});
  Area in = slot->inner();
  std::string line = format_text(text, in.width());
  // Example: inner width 30 and a 20-character text give a pad of 5; a text as wide as the window
  // or wider gives no pad and keeps the first format.
  int pad = (in.width() - static_cast<int>(text.size())) / 2;
  if (pad > 0) line = format_text(std::string(pad, ' ') + std::string(text), in.width());
  // The line goes on the middle inner row: (height - 1) / 2, so offset 1 for a 3-row inner area.
  scr_.show(in.top + (in.height() - 1) / 2, in.left, line);
  scr_.refresh();
}
