// The virtual terminal (an in-memory grid with scripted keys) and the UTF-8 helpers of the
// screen layer. See terminal.h for the contracts.
#include "screen/terminal.h"

#include <stdexcept>

// Each byte that cannot start a valid sequence becomes one U+FFFD and decoding resumes at the very
// next byte, so a broken sequence never swallows the characters after it. For example, the bytes
// C3 A9 have length 2, start from c = 0x03 and end as (0x03 << 6) | 0x29 = U+00E9.
std::u32string utf8_decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0, n = text.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is
    // 4. A stray continuation byte or a byte from F8 up gives 0, as does a sequence cut off by the
    // end of the text.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(text[i + k]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms and surrogates are as invalid as a broken byte.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // `least` is indexed by length. C0 80 decodes to 0, which is below 0x80, so only C0 is
    // replaced; the lone 80 then fails as a lead byte and is replaced too.
    if (!ok || c < least[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += len;
  }
  return out;
}

void utf8_append(std::string& out, char32_t ch) {
  // Mark codes 16 and 17 are swapped for the triangles before encoding, so these control codes
  // never reach the output text.
  if (ch == MARK_RIGHT) ch = U'\u25BA';
  else if (ch == MARK_LEFT) ch = U'\u25C4';
  // The encoding is chosen by range. For example, U+25BA is below 0x10000 and becomes E2 96 BA.
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// Every byte that is not a continuation byte (10xxxxxx) counts as one character, which for valid
// UTF-8 equals the number of code points.
size_t utf8_length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

VirtualTerminal::VirtualTerminal(int rows, int cols)
    : rows_(rows), cols_(cols), grid_(static_cast<size_t>(rows) * cols) {}

// A row off the grid is dropped whole. Columns off the grid are dropped one by one, but `col`
// still advances, so a run starting at column 0 loses only its first cell.
void VirtualTerminal::put(int row, int col, std::span<const Cell> cells) {
  if (row < 1 || row > rows_) return;
  for (const Cell& c : cells) {
    if (col >= 1 && col <= cols_) grid_[(row - 1) * cols_ + (col - 1)] = c;
    ++col;
  }
}

void VirtualTerminal::set_cursor(int row, int col) {
  cursor_visible_ = true;
  cursor_row_ = row;
  cursor_col_ = col;
}

// The on_empty hook may refill the queue before ScriptEnded is thrown. The on_read hook sees the
// key while it is still at the front of the queue.
KeyCode VirtualTerminal::read_key() {
  if (keys_.empty() && on_empty_) on_empty_();
  if (keys_.empty()) throw ScriptEnded();
  KeyCode k = keys_.front();
  if (on_read_) on_read_(k);
  keys_.pop_front();
  return k;
}

// Pushes one key per code point, so an invalid byte is queued as the key 0xFFFD.
void VirtualTerminal::type(std::string_view utf8) {
  for (char32_t c : utf8_decode(utf8)) keys_.push_back(static_cast<KeyCode>(c));
}

const Cell& VirtualTerminal::cell(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > cols_)
    throw std::out_of_range("cell outside the virtual terminal");
  return grid_[(row - 1) * cols_ + (col - 1)];
}

std::string VirtualTerminal::text_at(int row, int col, int len) const {
  std::string out;
  // The loop stops at the last column however large `len` is. A row off the grid still throws,
  // through `cell`.
  for (int c = col; c < col + len && c <= cols_; ++c) utf8_append(out, cell(row, c).ch);
  return out;
}

std::string VirtualTerminal::row_text(int row) const { return text_at(row, 1, cols_); }

std::string VirtualTerminal::screen_text() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    std::string line = row_text(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (r > 1) out.push_back('\n');
    out += line;
  }
  return out;
}
