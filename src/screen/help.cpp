// The help window (see help.h): reading one topic of the help file, wrapping it to the window
// and scrolling it.
#include "screen/help.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "screen/screen.h"

namespace {

// The text area holds at most kMaxHeight - 2 = 19 lines before the topic has to scroll.
constexpr int kMaxHeight = 21;  // with the border
constexpr int kWidth = 78;      // with the border
constexpr int kTextWidth = 74;  // a blank column on each side inside the border

std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

bool same_name(std::string_view a, std::string_view b) {
  // The four-iterator std::equal also requires equal lengths, so "ab" never matches "abc".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

// A ".topic NAME" line gives NAME; any other line gives nullopt.
std::optional<std::string> topic_of(std::string_view line) {
  constexpr std::string_view mark = ".topic";
  if (line.substr(0, mark.size()) != mark) return std::nullopt;
  std::string_view rest = line.substr(mark.size());
  // ".topics" is not a topic line. A bare ".topic" gives an empty name.
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return std::nullopt;
  return trimmed(rest);
}

// The byte offset at which the n-th character (counted from 0) of a UTF-8 text starts.
size_t byte_of_char(std::string_view s, size_t n) {
  size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. In "aéb" (é takes two
    // bytes), character 2 starts at byte 3. An n past the end gives the text's size.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (seen == n) return i;
      ++seen;
    }
  }
  return s.size();
}

}  // namespace

std::optional<std::vector<std::string>> read_help_topic(const std::filesystem::path& file,
                                                        std::string_view topic) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::string want = trimmed(topic);
  std::vector<std::string> lines;
  bool inside = false, found = false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto name = topic_of(line)) {
      // Only the first section whose name matches is read, up to the next topic line. Lines before
      // the first topic line are ignored.
      if (inside) break;
      inside = same_name(*name, want);
      found = found || inside;
      continue;
    }
    if (inside) {
      for (char& c : line)
        if (c == '\t') c = ' ';
      lines.push_back(line);
    }
  }
  // A matching topic with no text gives an empty vector, not nullopt. show_help turns that into
  // one blank line.
  if (!found) return std::nullopt;
  while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> wrap_lines(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> out;
  for (const std::string& original : lines) {
    std::string_view rest = original;
    while (utf8_length(rest) > static_cast<size_t>(width)) {
      // The head takes width + 1 characters, so a blank just past the width still counts as a
      // break. Width 10 and "alpha beta gamma" give "alpha beta", then "gamma".
      std::string_view head = rest.substr(0, byte_of_char(rest, static_cast<size_t>(width) + 1));
      size_t cut = head.rfind(' ');
      // Keep the line's indentation: a break inside it would give an empty line.
      size_t indent = rest.find_first_not_of(' ');
      // With no blank, or only blanks in the leading indentation, the line is cut hard at exactly
      // width characters.
      if (cut == std::string_view::npos || cut <= indent) {
        cut = byte_of_char(rest, static_cast<size_t>(width));
        out.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
      } else {
        out.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
      }
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    out.emplace_back(rest);
  }
  return out;
}

void show_help(Screen& scr, std::string_view topic, const std::filesystem::path& file) {
  std::vector<std::string> text;
  std::string name = trimmed(topic);
  try {
    auto lines = read_help_topic(file, name);
    if (lines) text = wrap_lines(*lines, kTextWidth);
    else text = {name.empty() ? "No help for this screen." : "No help for " + name + "."};
  } catch (const std::exception&) {
    text = {"No help file " + file.filename().string() + " in this folder."};
  }
  if (text.empty()) text = {""};

  const int visible = std::min(static_cast<int>(text.size()), kMaxHeight - 2);
  // One text line gives the minimum height of 5; 40 lines give 19 visible and height 21.
  const int height = std::max(visible + 2, 5);
  Window w(scr, Area::centred(height, kWidth), {.boxed = true});
  Area in = w.inner();
  const int page = in.height();
  // Scrolling uses the inner height, not `visible`, so a short topic in a minimum-height window
  // never scrolls.
  const int last_top = std::max(0, static_cast<int>(text.size()) - page);
  scr.cursor_off();
  std::string title = " HELP" + (name.empty() ? std::string() : ": " + name) + " ";
  // The title is drawn on the top border row, and the key hint on the bottom border row.
  scr.show(w.area().top, in.left + 2, title);
  const bool scrolls = last_top > 0;
  scr.show(w.area().bottom, in.left + 2,
           scrolls ? " \u2191\u2193 PgUp PgDn - Scroll    ESC - Return " : " ESC - Return ");

  int top = 0;
  for (;;) {
    scr.blank(in);
    for (int i = 0; i < page && top + i < static_cast<int>(text.size()); ++i)
      scr.show(in.top + i, in.left + 1, text[static_cast<size_t>(top + i)]);
    if (scrolls) {
      // Arrows on the border say there is more above or below.
      scr.put(in.top, w.area().right, {top > 0 ? U'\u2191' : U'\u2551', attr::normal});
      scr.put(in.bottom, w.area().right, {top < last_top ? U'\u2193' : U'\u2551', attr::normal});
    }
    KeyCode k = scr.read_key(false);
    switch (k) {
      // Returning destroys w, which brings back the screen it covered.
      case K_ESC: case K_CTRL_ESC: case K_ENTER: return;
      // Every move is clamped to the range 0 to last_top.
      case K_UP: top = std::max(0, top - 1); break;
      case K_DOWN: top = std::min(last_top, top + 1); break;
      case K_PGUP: top = std::max(0, top - page); break;
      case K_PGDN: top = std::min(last_top, top + page); break;
      case K_HOME: case K_CTRL_PGUP: top = 0; break;
      case K_END: case K_CTRL_PGDN: top = last_top; break;
      default: break;
    }
  }
}
