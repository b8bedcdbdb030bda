// FrameView: the window of a running list or form. It opens the Frame's window (centred, with its
// border, fixed texts and help name) and draws at window-relative positions (line 1, column 1 is
// the window's top-left corner, border included), as every screen declares them. The window and
// the help name go back to what they covered when the view is destroyed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/binding.h"
#include "screen/screen.h"

class FrameView {
 public:
  FrameView(Session& s, const Frame& f);

  Screen& screen() { return scr_; }
  int abs_row(int row) const { return win_.area().top + row - 1; }
  int abs_col(int col) const { return win_.area().left + col - 1; }

  void show(int row, int col, std::string_view text, uint8_t a = attr::normal);
  void blank(int row, int col, int width);
  void highlight(int row, int col, int width);
  void cursor(int row, int col);
  void cursor_off();
  KeyCode read_key() { return scr_.read_key(); }

  // A small boxed window centred on the screen with one centred line of text ("Please wait,
  // I'm thinking ..."), shown at once; it closes when `slot` is reset or destroyed.
  void popup(std::optional<Window>& slot, int height, int width, std::string_view text);

 private:
  Screen& scr_;
  Window win_;
};
