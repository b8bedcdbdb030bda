// Keyboard keys as the program sees them, and the decoder that turns terminal input into them.
//
// A KeyCode is an int: a printable character is its Unicode code point (32 or above, never 127
// nor a C1 control 128-159); every named key is a constant above the Unicode range (0x110000),
// so the two can never be confused. (The type is KeyCode, not Key: Key is the record layer's
// index of a data file.)
//
// KeyDecoder is pure: it is fed input units one by one (code points as the terminal delivers
// them, or named keys the terminal library already recognised) and queues the keys they mean.
// It knows the sequences terminals send for the keys the program uses, the always-working
// alternatives (Ctrl-J for Ctrl-Enter, Ctrl-X for Ctrl-Esc, Ctrl-Home / Ctrl-End for Ctrl-PgUp /
// Ctrl-PgDn, Alt-1 ... Alt-0 for F1 ... F10) and the modifyOtherKeys forms (CSI 27;5;13~,
// CSI 13;5u, ...). An escape sequence it does not know is read to its final byte and dropped,
// never passed on as typed characters. A lone Esc is only known to be a key once the terminal
// says no more input is waiting (`idle()`).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

using KeyCode = int;

inline constexpr KeyCode K_NAMED = 0x110000;
inline constexpr KeyCode K_NONE = K_NAMED + 0;
inline constexpr KeyCode K_ESC = K_NAMED + 1;
inline constexpr KeyCode K_ENTER = K_NAMED + 2;
inline constexpr KeyCode K_CTRL_ENTER = K_NAMED + 3;
inline constexpr KeyCode K_CTRL_ESC = K_NAMED + 4;
inline constexpr KeyCode K_BACKSPACE = K_NAMED + 5;
inline constexpr KeyCode K_TAB = K_NAMED + 6;
inline constexpr KeyCode K_SHIFT_TAB = K_NAMED + 7;
inline constexpr KeyCode K_INS = K_NAMED + 8;
inline constexpr KeyCode K_DEL = K_NAMED + 9;
inline constexpr KeyCode K_UP = K_NAMED + 10;
inline constexpr KeyCode K_DOWN = K_NAMED + 11;
inline constexpr KeyCode K_LEFT = K_NAMED + 12;
inline constexpr KeyCode K_RIGHT = K_NAMED + 13;
inline constexpr KeyCode K_HOME = K_NAMED + 14;
inline constexpr KeyCode K_END = K_NAMED + 15;
inline constexpr KeyCode K_PGUP = K_NAMED + 16;
inline constexpr KeyCode K_PGDN = K_NAMED + 17;
inline constexpr KeyCode K_CTRL_PGUP = K_NAMED + 18;
inline constexpr KeyCode K_CTRL_PGDN = K_NAMED + 19;
inline constexpr KeyCode K_RESIZE = K_NAMED + 20;
inline constexpr KeyCode K_F1 = K_NAMED + 0x100;  // K_F1 ... K_F10 are consecutive
inline constexpr KeyCode K_F(int n) { return K_F1 + n - 1; }
inline constexpr KeyCode K_F2 = K_F(2), K_F3 = K_F(3), K_F4 = K_F(4), K_F5 = K_F(5),
                         K_F6 = K_F(6), K_F7 = K_F(7), K_F8 = K_F(8), K_F9 = K_F(9),
                         K_F10 = K_F(10);

// True for a character a field or a locator may take (a code point >= 32, not 127, not a C1
// control, not a named key).
constexpr bool is_printable(KeyCode k) {
  return k >= 32 && k < K_NAMED && k != 127 && !(k >= 0x80 && k < 0xA0);
}
// 1..10 for K_F1..K_F10, else 0.
constexpr int f_number(KeyCode k) { return k >= K_F1 && k <= K_F10 ? k - K_F1 + 1 : 0; }

// "Esc", "Ctrl-Enter", "F7", "a", "U+0007" for an unprintable code; "?" for nothing known.
std::string key_name(KeyCode k);

class KeyDecoder {
 public:
  // One input unit: a code point (0..0x10FFFF) or a named key (>= K_NAMED) that the terminal
  // library decoded itself. Keys completed by it are queued. K_NONE is ignored.
  void feed(int unit);
  // The terminal has no more input waiting: a pending lone Esc becomes K_ESC; an unfinished
  // sequence is dropped.
  void idle();
  // True while an escape sequence has started and is not finished yet.
  bool pending() const { return !seq_.empty(); }
  bool has_key() const { return !out_.empty(); }
  KeyCode peek() const { return out_.empty() ? K_NONE : out_.front(); }
  // The oldest decoded key, or K_NONE when none is queued.
  KeyCode take();

 private:
  void finish_sequence();
  void emit(KeyCode k) {
    if (k != K_NONE) out_.push_back(k);
  }
  std::u32string seq_;  // the escape sequence read so far, starting with ESC
  std::deque<KeyCode> out_;
};

// The keys of a byte string as a terminal would send them, UTF-8 decoded; the end of the bytes
// counts as "no more input waiting". Invalid UTF-8 bytes are dropped.
std::vector<KeyCode> decode_bytes(std::string_view bytes);
// The code points of a UTF-8 text (what typing the text would deliver); invalid bytes dropped.
std::vector<KeyCode> utf8_keys(std::string_view text);
