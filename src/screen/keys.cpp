// The key decoder: terminal input units to KeyCodes (see keys.h for the contract).
//
// An escape sequence is collected in `seq_` from its ESC to its final byte: CSI sequences
// (ESC [ parameters final, plus the Linux console's ESC [ [ letter), SS3 sequences (ESC O final)
// and ESC followed by one character (Alt-key). Only then is it looked up; what is not known
// decodes to K_NONE and vanishes.
#include "screen/keys.h"

#include <cstdio>

#include "screen/terminal.h"

namespace {

constexpr char32_t ESC = 27;
constexpr size_t kLongestSequence = 32;

// A key with a modifyOtherKeys / CSI-u modifier (1 + shift 1, alt 2, ctrl 4) on a code point.
KeyCode modified_key(int code, int mod) {
  int bits = mod > 0 ? mod - 1 : 0;
  bool shift = bits & 1, alt = bits & 2, ctrl = bits & 4;
  switch (code) {
    case 13: return ctrl ? K_CTRL_ENTER : K_ENTER;
    case 27: return ctrl ? K_CTRL_ESC : K_ESC;
    case 9: return shift ? K_SHIFT_TAB : K_TAB;
    case 8:
    case 127: return K_BACKSPACE;
  }
  if (ctrl && (code == 'j' || code == 'J')) return K_CTRL_ENTER;
  if (ctrl && (code == 'x' || code == 'X')) return K_CTRL_ESC;
  if (alt && !ctrl && code >= '0' && code <= '9') return code == '0' ? K_F10 : K_F(code - '0');
  if (!ctrl && !alt && is_printable(code)) return code;
  return K_NONE;
}

// Home and End with Ctrl are the alternatives for Ctrl-PgUp / Ctrl-PgDn.
KeyCode tilde_key(int n, bool ctrl) {
  switch (n) {
    case 1:
    case 7: return ctrl ? K_CTRL_PGUP : K_HOME;
    case 4:
    case 8: return ctrl ? K_CTRL_PGDN : K_END;
    case 2: return K_INS;
    case 3: return K_DEL;
    case 5: return ctrl ? K_CTRL_PGUP : K_PGUP;
    case 6: return ctrl ? K_CTRL_PGDN : K_PGDN;
  }
  if (n >= 11 && n <= 15) return K_F(n - 10);
  if (n >= 17 && n <= 21) return K_F(n - 11);
  return K_NONE;
}

KeyCode letter_key(char32_t final, bool ctrl) {
  switch (final) {
    case 'A': return K_UP;
    case 'B': return K_DOWN;
    case 'C': return K_RIGHT;
    case 'D': return K_LEFT;
    case 'H': return ctrl ? K_CTRL_PGUP : K_HOME;
    case 'F': return ctrl ? K_CTRL_PGDN : K_END;
    case 'Z': return K_SHIFT_TAB;
    case 'P': return K_F1;
    case 'Q': return K_F2;
    case 'R': return K_F3;
    case 'S': return K_F4;
  }
  return K_NONE;
}

KeyCode decode_sequence(const std::u32string& seq) {
  if (seq.size() < 2) return K_NONE;
  char32_t intro = seq[1];
  if (seq.size() == 2) {
    // ESC and one character: Alt-digit stands for an F-key; any other Alt-key is unknown.
    if (intro >= '0' && intro <= '9') return intro == '0' ? K_F10 : K_F(intro - '0');
    return K_NONE;
  }
  char32_t final = seq.back();
  if (intro == 'O') {
    if (final == 'M') return K_ENTER;
    if (seq.size() == 3 || final == 'P' || final == 'Q' || final == 'R' || final == 'S')
      return letter_key(final, false);
    return K_NONE;
  }
  // CSI from here on.
  if (seq.size() == 4 && seq[2] == '[') {
    if (final >= 'A' && final <= 'E') return K_F(static_cast<int>(final - 'A') + 1);
    return K_NONE;
  }
  std::vector<int> params;
  int cur = -1;
  for (size_t i = 2; i + 1 < seq.size(); ++i) {
    char32_t c = seq[i];
    if (c >= '0' && c <= '9') {
      cur = (cur < 0 ? 0 : cur) * 10 + static_cast<int>(c - '0');
      if (cur > 100000) return K_NONE;
    } else if (c == ';') {
      params.push_back(cur < 0 ? 1 : cur);
      cur = -1;
    } else {
      // Private markers and intermediates belong to replies and modes, never to keys.
      return K_NONE;
    }
  }
  if (cur >= 0 || !params.empty()) params.push_back(cur < 0 ? 1 : cur);
  int mod = params.size() >= 2 ? params[1] : 1;
  bool ctrl = mod > 1 && ((mod - 1) & 4);
  switch (final) {
    case '~':
      if (params.empty()) return K_NONE;
      if (params[0] == 27) return params.size() >= 3 ? modified_key(params[2], mod) : K_NONE;
      return tilde_key(params[0], ctrl);
    case 'u':
      return params.empty() ? K_NONE : modified_key(params[0], mod);
    default:
      return letter_key(final, ctrl);
  }
}

}  // namespace

void KeyDecoder::feed(int unit) {
  if (unit == K_NONE || unit < 0) return;
  if (seq_.empty()) {
    if (unit >= K_NAMED) return emit(unit);
    switch (unit) {
      case ESC: seq_.push_back(ESC); return;
      case 13: return emit(K_ENTER);
      case 10: return emit(K_CTRL_ENTER);
      case 9: return emit(K_TAB);
      case 8:
      case 127: return emit(K_BACKSPACE);
      case 24: return emit(K_CTRL_ESC);
    }
    if (is_printable(unit)) emit(unit);
    return;
  }
  if (unit >= K_NAMED) {
    // The library recognised a key right after an Esc: an Alt-key, taken as the key itself.
    seq_.clear();
    return emit(unit);
  }
  char32_t c = static_cast<char32_t>(unit);
  if (seq_.size() == 1) {
    if (c == '[' || c == 'O') {
      seq_.push_back(c);
    } else if (c == ESC) {
      emit(K_ESC);
    } else if (c < 32 || c == 127) {
      seq_.clear();
      emit(K_ESC);
      feed(unit);
    } else {
      seq_.push_back(c);
      finish_sequence();
    }
    return;
  }
  bool csi = seq_[1] == '[';
  if (csi && seq_.size() == 2 && c == '[') {
    seq_.push_back(c);  // the Linux console's F1..F5: ESC [ [ A..E
    return;
  }
  if (csi && seq_.size() == 3 && seq_[2] == '[') {
    seq_.push_back(c);
    return finish_sequence();
  }
  if (c >= 0x40 && c <= 0x7E) {
    seq_.push_back(c);
    return finish_sequence();
  }
  if (c >= 0x20 && c <= 0x3F && seq_.size() < kLongestSequence) {
    seq_.push_back(c);
    return;
  }
  // A broken sequence: drop what was read; the unit may start something new (another ESC).
  seq_.clear();
  if (c == ESC || c < 0x20) feed(unit);
}

void KeyDecoder::finish_sequence() {
  emit(decode_sequence(seq_));
  seq_.clear();
}

void KeyDecoder::idle() {
  if (seq_.size() == 1) emit(K_ESC);
  seq_.clear();
}

KeyCode KeyDecoder::take() {
  if (out_.empty()) return K_NONE;
  KeyCode k = out_.front();
  out_.pop_front();
  return k;
}

std::vector<KeyCode> utf8_keys(std::string_view text) {
  std::vector<KeyCode> out;
  for (char32_t c : utf8_decode(text))
    if (c != 0xFFFD) out.push_back(static_cast<KeyCode>(c));
  return out;
}

std::vector<KeyCode> decode_bytes(std::string_view bytes) {
  KeyDecoder d;
  for (KeyCode u : utf8_keys(bytes)) d.feed(u);
  d.idle();
  std::vector<KeyCode> out;
  while (d.has_key()) out.push_back(d.take());
  return out;
}

std::string key_name(KeyCode k) {
  static const struct {
    KeyCode key;
    const char* name;
  } names[] = {
      {K_NONE, "none"},           {K_ESC, "Esc"},           {K_ENTER, "Enter"},
      {K_CTRL_ENTER, "Ctrl-Enter"}, {K_CTRL_ESC, "Ctrl-Esc"}, {K_BACKSPACE, "Backspace"},
      {K_TAB, "Tab"},             {K_SHIFT_TAB, "Shift-Tab"}, {K_INS, "Ins"},
      {K_DEL, "Del"},             {K_UP, "Up"},             {K_DOWN, "Down"},
      {K_LEFT, "Left"},           {K_RIGHT, "Right"},       {K_HOME, "Home"},
      {K_END, "End"},             {K_PGUP, "PgUp"},         {K_PGDN, "PgDn"},
      {K_CTRL_PGUP, "Ctrl-PgUp"}, {K_CTRL_PGDN, "Ctrl-PgDn"}, {K_RESIZE, "Resize"},
  };
  for (const auto& n : names)
    if (n.key == k) return n.name;
  if (int f = f_number(k)) return "F" + std::to_string(f);
  if (is_printable(k)) {
    std::string s;
    utf8_append(s, static_cast<char32_t>(k));
    return s;
  }
  if (k >= 0 && k < K_NAMED) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(k));
    return buf;
  }
  return "?";
}
