// The menu cycle.
#include "screen/menu.h"

#include "screen/frame_view.h"

// Before each key the menu asks done, so it can end without a key, and Esc returns only when
// esc_leaves is set.
void run_menu(Session& s, const MenuSpec& spec) {
  FrameView view(s, spec.frame);
  const auto& items = spec.items;
  const int n = static_cast<int>(items.size());
  int cur = 0;
  auto draw = [&](int i, bool on) {
    view.show(items[i].row, items[i].col, items[i].text, on ? attr::reverse : attr::normal);
  };
  for (int i = 0; i < n; ++i) draw(i, i == cur);
  // Whatever on_open shows (the recurring posting's windows) opens over the whole menu.
  if (spec.on_open) spec.on_open(s);
  while (!(spec.done && spec.done(s))) {
    view.cursor_off();
    KeyCode k = view.read_key();
    int next = cur;
    switch (k) {
      case K_DOWN:
      case K_TAB:
      case K_RIGHT: next = (cur + 1) % n; break;
      case K_UP:
      case K_SHIFT_TAB:
      // Adding n before subtracting keeps the left operand non-negative: with five items, Up on
      // item 0 gives (0 + 5 - 1) % 5 = 4, the last.
      case K_LEFT: next = (cur + n - 1) % n; break;
      case K_HOME:
      case K_CTRL_PGUP: next = 0; break;
      case K_END:
      case K_CTRL_PGDN: next = n - 1; break;
      case K_ESC:
      case K_CTRL_ESC:
        if (spec.esc_leaves) return;
        view.screen().beep();
        break;
      case K_ENTER:
        if (items[cur].proc) items[cur].proc(s);
        break;
      default: break;
    }
    // Only the old and new items are redrawn; Enter leaves cur unchanged, so the same item stays
    // highlighted after its procedure returns.
    if (next != cur) {
      draw(cur, false);
      cur = next;
      draw(cur, true);
    }
  }
}
