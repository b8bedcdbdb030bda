// The key decoder, as a table of byte strings a terminal sends and the keys they must give,
// including the always-working alternatives and sequences that must vanish.
#include <gtest/gtest.h>

#include "screen/keys.h"

namespace {

// One table row: a label shown when the row fails, the raw bytes a terminal sends, and the keys
// decode_bytes must return in that order. An empty key list means every byte must be swallowed.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<KeyCode> keys;
};

// The table is built once, on the first call, as a function-local static, and every later call
// shares it. Several rows map different byte forms to the same key, for example CSI and SS3
// arrows, or Home as both "[H" and "[1~".
const std::vector<Case>& cases() {
  static const std::vector<Case> t = {
      {"plain letters", "ab", {'a', 'b'}},
      {"UTF-8 letters", "\xc3\xa9\xe2\x82\xac", {0xE9, 0x20AC}},
      {"Enter is CR", "\r", {K_ENTER}},
      {"Ctrl-J stands for Ctrl-Enter", "\n", {K_CTRL_ENTER}},
      {"Ctrl-X stands for Ctrl-Esc", "\x18", {K_CTRL_ESC}},
      {"Tab", "\t", {K_TAB}},
      {"Backspace as DEL and as BS", "\x7f\b", {K_BACKSPACE, K_BACKSPACE}},
      {"lone Esc at the end of input", "\x1b", {K_ESC}},
      {"two Esc presses", "\x1b\x1b", {K_ESC, K_ESC}},
      {"Esc then Enter", "\x1b\r", {K_ESC, K_ENTER}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {K_UP, K_DOWN, K_RIGHT, K_LEFT}},
      {"arrows SS3", "\x1bOA\x1bOD", {K_UP, K_LEFT}},
      {"Home End", "\x1b[H\x1b[F\x1b[1~\x1b[4~", {K_HOME, K_END, K_HOME, K_END}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {K_INS, K_DEL, K_PGUP, K_PGDN}},
      {"Ctrl-PgUp Ctrl-PgDn", "\x1b[5;5~\x1b[6;5~", {K_CTRL_PGUP, K_CTRL_PGDN}},
      {"Ctrl-Home Ctrl-End stand for Ctrl-PgUp Ctrl-PgDn", "\x1b[1;5H\x1b[1;5F",
       {K_CTRL_PGUP, K_CTRL_PGDN}},
      {"Shift-Tab", "\x1b[Z", {K_SHIFT_TAB}},
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {K_F1, K_F2, K_F3, K_F4}},
      {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {K_F5, K_F6, K_F7, K_F8, K_F9, K_F10}},
      {"Linux console F1 F5", "\x1b[[A\x1b[[E", {K_F1, K_F5}},
      {"Alt-1 Alt-9 Alt-0 stand for F1 F9 F10", "\x1b" "1\x1b" "9\x1b" "0", {K_F1, K_F9, K_F10}},
      {"Ctrl-Enter modifyOtherKeys", "\x1b[27;5;13~", {K_CTRL_ENTER}},
      {"Ctrl-Enter CSI u", "\x1b[13;5u", {K_CTRL_ENTER}},
      {"Ctrl-Esc modifyOtherKeys", "\x1b[27;5;27~", {K_CTRL_ESC}},
      {"Ctrl-Esc CSI u", "\x1b[27;5u", {K_CTRL_ESC}},
      {"Shift-Enter is Enter", "\x1b[27;2;13~", {K_ENTER}},
      {"unknown CSI dropped whole", "\x1b[99;7~x", {'x'}},
      {"unknown private reply dropped", "\x1b[?1;2cy", {'y'}},
      {"F11 F12 are not ours", "\x1b[23~\x1b[24~", {}},
      {"Alt-letter dropped", "\x1bq" "a", {'a'}},
      {"sequence broken by Esc restarts", "\x1b[1\x1b[A", {K_UP}},
      {"unfinished sequence at the end vanishes", "\x1b[1;5", {}},
      {"control codes without a meaning vanish", "\x01\x02z", {'z'}},
  };
  return t;
}

// Each row is decoded in a single call. So a row ending in a lone Esc must still yield K_ESC,
// whereas a decoder fed byte by byte gives it only after idle().
TEST(KeyDecoder, DecodesTerminalBytes) {
  for (const Case& c : cases())
    EXPECT_EQ(decode_bytes(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, NamedKeysFromTheLibraryPassThroughAndEndAnAltPrefix) {
  KeyDecoder d;
  d.feed(K_PGDN);
  // The Esc byte is held as a possible prefix, which is why pending() is true.
  d.feed(27);
  EXPECT_TRUE(d.pending());
  // The Esc prefix itself is dropped, so after the two named keys take() has nothing left and
  // returns K_NONE.
  d.feed(K_UP);  // Alt-Up: the key itself
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.take(), K_PGDN);
  EXPECT_EQ(d.take(), K_UP);
  EXPECT_EQ(d.take(), K_NONE);
}

TEST(KeyDecoder, LoneEscIsOnlyAKeyOnceInputIsIdle) {
  KeyDecoder d;
  // Esc may begin a longer sequence, so no key exists yet; only idle() settles it as a plain Esc.
  d.feed(27);
  EXPECT_FALSE(d.has_key());
  d.idle();
  EXPECT_EQ(d.take(), K_ESC);
}

TEST(KeyNames, NameEveryKindOfKey) {
  EXPECT_EQ(key_name(K_CTRL_ENTER), "Ctrl-Enter");
  EXPECT_EQ(key_name(K_F(10)), "F10");
  EXPECT_EQ(key_name('a'), "a");
  // A character above ASCII is named by its UTF-8 bytes: 0xE9 becomes the two bytes C3 A9.
  EXPECT_EQ(key_name(0xE9), "\xc3\xa9");
  // A control code has no glyph, so it is named in U+ form with four hex digits.
  EXPECT_EQ(key_name(7), "U+0007");
  EXPECT_TRUE(is_printable(' '));
  EXPECT_FALSE(is_printable(127));
  // 0x9B is a C1 control code, so it is not printable even though it lies above 0x7F.
  EXPECT_FALSE(is_printable(0x9B));
  EXPECT_FALSE(is_printable(K_ESC));
}

}  // namespace
