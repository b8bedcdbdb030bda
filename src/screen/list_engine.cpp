// The list engine's page filling and list cycle. Positions are window-relative (line 1, column 1
// is the window's top-left corner, border included), as every screen declares them.
#include "screen/list_engine.h"

#include <deque>

#include "screen/frame_view.h"

namespace {

// The locator text is UTF-8; it grows and shrinks by whole characters.
void append_char(std::string& t, char32_t c) {
  if (c < 0x80) {
    t += static_cast<char>(c);
  } else if (c < 0x800) {
    t += static_cast<char>(0xC0 | (c >> 6));
    t += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    t += static_cast<char>(0xE0 | (c >> 12));
    t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    t += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    t += static_cast<char>(0xF0 | (c >> 18));
    t += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    t += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    t += static_cast<char>(0x80 | (c & 0x3F));
  }
}
void pop_char(std::string& t) {
  while (!t.empty()) {
    unsigned char last = static_cast<unsigned char>(t.back());
    t.pop_back();
    if ((last & 0xC0) != 0x80) break;  // stop after the lead byte
  }
}
int length(const std::string& t) { return static_cast<int>(utf8_length(t)); }

struct Entry {
  std::vector<std::string> cells;
  std::vector<FieldValue> key;
  int64_t ptr = 0;
};

class ListRun final : public ListView {
 public:
  ListRun(Session& s, const ListSpec& sp) : s_(s), sp_(sp), f_(sp.file(s)), view_(s, sp.frame) {}

  void run();

  // ListView
  bool shows(int64_t ptr) const override {
    for (const Entry& e : table_)
      if (e.ptr == ptr) return true;
    return false;
  }
  void show(int row, int col, const std::string& text) override { view_.show(row, col, text); }
  void page_at_buffer() override { page_at(f_.pointer()); }
  void for_each_in_range(const std::function<void(Session&)>& fn) override;

 private:
  int rows() const { return sp_.rows; }
  int bar_width() const {
    return sp_.bar_width > 0 ? sp_.bar_width : sp_.frame.width - sp_.bar_col;
  }

  bool in_range() const;
  void put_range();
  Entry format() const;

  // Page filling
  bool read_next();
  bool read_previous();
  void fill_forward();
  void first_page();
  void last_page();
  void next_page();
  void previous_page();
  void scroll_down();
  void scroll_up();
  void page_at(int64_t ptr);
  void refresh();
  void display();
  void blank_area();

  // The cycle
  void start();
  bool buffer_holds_range_record();
  bool handle_empty();
  bool read_selected();
  void update(ListUpdate kind, const std::function<void(Session&)>& proc, int16_t action,
              uint8_t route);
  bool locator_key(KeyCode k);
  void show_locator();
  void leave_switches();

  Session& s_;
  const ListSpec& sp_;
  File& f_;
  FrameView view_;

  std::deque<Entry> table_;
  int bar_ = 1;         // 1..rows
  int64_t wanted_ = 0;  // put the bar on this record at the next display
  std::vector<FieldValue> range_;
  std::string loc_;  // UTF-8
  bool in_use_ = false;
  int16_t request_ = 0;
  bool past_range_ = false;  // the locator left the range: an empty page that is not an empty list
};

bool ListRun::in_range() const {
  std::vector<FieldValue> k = f_.key_values(*sp_.key);
  for (int i = 0; i < sp_.range_len; ++i)
    if (k[i] != range_[i]) return false;
  return true;
}

void ListRun::put_range() {
  std::vector<FieldValue> k = f_.key_values(*sp_.key);
  for (int i = 0; i < sp_.range_len; ++i) k[i] = range_[i];
  f_.set_key_values(*sp_.key, k);
}

Entry ListRun::format() const {
  Entry e;
  e.cells.reserve(sp_.columns.size());
  for (const ListColumn& c : sp_.columns) e.cells.push_back(c.text(s_));
  e.key = f_.key_values(*sp_.key);
  e.ptr = f_.pointer();
  return e;
}

// Reads records forward until one in range passes the filter; appends it at the bottom.
bool ListRun::read_next() {
  while (!f_.eof()) {
    f_.next();
    if (f_.error() != 0 || !in_range()) break;
    if (sp_.filter && !sp_.filter(s_)) continue;
    table_.push_back(format());
    if (static_cast<int>(table_.size()) > rows()) table_.pop_front();
    return true;
  }
  put_range();
  return false;
}

bool ListRun::read_previous() {
  while (!f_.bof()) {
    f_.previous();
    if (f_.error() != 0 || !in_range()) break;
    if (sp_.filter && !sp_.filter(s_)) continue;
    table_.push_front(format());
    if (static_cast<int>(table_.size()) > rows()) table_.pop_back();
    return true;
  }
  put_range();
  return false;
}

void ListRun::fill_forward() {
  bool was_empty = table_.empty();
  int found = 0;
  while (found < rows() && read_next()) ++found;
  if (was_empty && found < rows()) {
    // A freshly positioned page is as full as the range allows.
    last_page();
    return;
  }
  display();
}

void ListRun::first_page() {
  past_range_ = false;
  blank_area();
  table_.clear();
  f_.clear(Clear::Lowest);
  put_range();
  f_.set_at(*sp_.key);
  for (int i = 0; i < rows() && read_next(); ++i) {
  }
  bar_ = 1;
  display();
}

void ListRun::last_page() {
  past_range_ = false;
  blank_area();
  table_.clear();
  f_.clear(Clear::Highest);
  put_range();
  f_.set_at(*sp_.key);
  for (int i = 0; i < rows() && read_previous(); ++i) {
  }
  bar_ = std::max<int>(1, static_cast<int>(table_.size()));
  display();
}

void ListRun::next_page() {
  if (table_.empty()) return;
  const Entry& bottom = table_.back();
  f_.set_key_values(*sp_.key, bottom.key);
  f_.set_at(*sp_.key, bottom.ptr);
  f_.skip(1);
  fill_forward();
}

void ListRun::previous_page() {
  if (table_.empty()) return;
  const Entry& top = table_.front();
  f_.set_key_values(*sp_.key, top.key);
  f_.set_at(*sp_.key, top.ptr);
  f_.skip(-1);
  for (int i = 0; i < rows() && read_previous(); ++i) {
  }
  display();
}

void ListRun::scroll_down() {
  if (table_.empty()) return;
  const Entry& bottom = table_.back();
  f_.set_key_values(*sp_.key, bottom.key);
  f_.set_at(*sp_.key, bottom.ptr);
  f_.skip(1);
  size_t before = table_.size();
  if (read_next()) {
    // A short page grows; a full one scrolls and the bar stays on the bottom row.
    if (table_.size() > before) bar_ = static_cast<int>(table_.size());
    display();
  }
}

void ListRun::scroll_up() {
  if (table_.empty()) return;
  const Entry& top = table_.front();
  f_.set_key_values(*sp_.key, top.key);
  f_.set_at(*sp_.key, top.ptr);
  f_.skip(-1);
  if (read_previous()) display();
}

// Shows the page at a record (its key values are in the buffer): the record becomes the top row,
// unless it lies within the last page of the range; the bar lands on it either way.
void ListRun::page_at(int64_t ptr) {
  past_range_ = false;
  blank_area();
  table_.clear();
  wanted_ = ptr;
  f_.set_at(*sp_.key, ptr);
  fill_forward();
}

void ListRun::refresh() {
  if (table_.empty()) {
    first_page();
    return;
  }
  Entry top = table_.front();
  blank_area();
  table_.clear();
  f_.set_key_values(*sp_.key, top.key);
  f_.set_at(*sp_.key, top.ptr);
  int keep = bar_;
  fill_forward();
  bar_ = std::min<int>(keep, std::max<int>(1, static_cast<int>(table_.size())));
  display();
}

void ListRun::blank_area() {
  for (int r = 0; r < rows(); ++r) view_.blank(sp_.first_row + r, sp_.bar_col, bar_width());
}

void ListRun::display() {
  int n = static_cast<int>(table_.size());
  for (int i = 0; i < n; ++i)
    if (wanted_ != 0 && table_[i].ptr == wanted_) bar_ = i + 1;
  wanted_ = 0;
  if (bar_ > n) bar_ = std::max(1, n);
  for (int i = 0; i < rows(); ++i) {
    int row = sp_.first_row + i;
    view_.blank(row, sp_.bar_col, bar_width());
    if (i >= n) continue;
    for (size_t c = 0; c < sp_.columns.size(); ++c)
      view_.show(row, sp_.columns[c].col, table_[i].cells[c]);
    if (i + 1 == bar_) view_.highlight(row, sp_.bar_col, bar_width());
  }
}

void ListRun::for_each_in_range(const std::function<void(Session&)>& fn) {
  f_.clear(Clear::Lowest);
  put_range();
  f_.set_at(*sp_.key);
  while (!f_.eof()) {
    f_.next();
    if (f_.error() != 0 || !in_range()) break;
    if (sp_.filter && !sp_.filter(s_)) continue;
    fn(s_);
  }
  put_range();
}

// (Re)start: a look-up opens at the caller's record, a browse list at its first page.
void ListRun::start() {
  if (sp_.on_start) sp_.on_start(s_, *this);
  std::optional<Window> thinking;
  if (sp_.thinking) view_.popup(thinking, 3, 34, "Please wait, I'm thinking ...");
  if (request_ == 4) {
    if (buffer_holds_range_record()) {
      page_at(f_.pointer());
    } else {
      // No stored record in the buffer: the first record not less than its key fields.
      blank_area();
      table_.clear();
      f_.set_at(*sp_.key);
      if (!f_.eof()) {
        f_.next();
        wanted_ = f_.pointer();
        f_.set_at(*sp_.key, wanted_);
      }
      fill_forward();
    }
  } else {
    first_page();
  }
  in_use_ = true;
}

// Whether the buffer holds a stored record of this list: the record its pointer names lies in
// the range. A pointer left from a record of another kind or series (a caller that only set the
// range fields) does not count; the buffer is then dropped to its fields alone (pointer 0).
// Either way the buffer's field values stay as the caller left them.
bool ListRun::buffer_holds_range_record() {
  int64_t ptr = f_.pointer();
  if (ptr == 0) return false;
  std::vector<FieldValue> held;
  for (size_t i = 0; i < f_.fields().size(); ++i) held.push_back(f_.value(static_cast<int>(i)));
  f_.get(ptr);
  bool ok = f_.error() == 0 && in_range();
  if (!ok) f_.clear();
  for (size_t i = 0; i < held.size(); ++i) f_.set_value(static_cast<int>(i), held[i]);
  return ok;
}

// An empty list: opens the add form (or returns); true when the list must leave.
bool ListRun::handle_empty() {
  if (sp_.switches) {
    if (s_.AUTO_ADD_SWITCH != "ON") return false;  // waits for keys
    if (s_.INSERT_SWITCH != "ON") return true;
  } else if (!sp_.add_when_empty) {
    return true;
  }
  f_.clear();
  put_range();
  if (sp_.prepare_add) sp_.prepare_add(s_);
  s_.ACTION_CODE = 1;
  s_.UPDATE_ROUTE = 1;
  if (sp_.on_update) sp_.on_update(s_, *this, ListUpdate::Add, false);
  sp_.form(s_);
  bool stored = s_.ACTION_CODE == 0;
  if (stored) wanted_ = f_.pointer();
  first_page();
  if (stored && sp_.on_update) sp_.on_update(s_, *this, ListUpdate::Add, true);
  if (table_.empty()) {
    in_use_ = false;
    return true;
  }
  return false;
}

// Reads the selected row's record by its pointer; a record removed meanwhile is not passed on.
bool ListRun::read_selected() {
  if (table_.empty()) return false;
  f_.get(table_[bar_ - 1].ptr);
  if (f_.error() != 0) {
    refresh();
    return false;
  }
  return true;
}

void ListRun::update(ListUpdate kind, const std::function<void(Session&)>& proc, int16_t action,
                     uint8_t route) {
  if (kind == ListUpdate::Add) {
    f_.clear();
    put_range();
    if (sp_.prepare_add) sp_.prepare_add(s_);
  } else if (!read_selected()) {
    return;
  }
  s_.ACTION_CODE = action;
  if (sp_.switches) s_.UPDATE_ROUTE = route;
  if (sp_.on_update) sp_.on_update(s_, *this, kind, false);
  proc(s_);
  if (s_.ACTION_CODE != 0) return;  // abandoned: the page stays as it was
  if (kind == ListUpdate::Delete)
    refresh();
  else
    page_at(f_.pointer());
  if (sp_.on_update) sp_.on_update(s_, *this, kind, true);
}

// Typing in the locator; true when the key was a locator key.
bool ListRun::locator_key(KeyCode k) {
  bool printable = is_printable(k);
  if (!printable && k != K_BACKSPACE) return false;
  const Locator& lc = *sp_.locator;
  if (printable) {
    if (length(loc_) < lc.width) {
      append_char(loc_, static_cast<char32_t>(k));
    } else {
      loc_.clear();
      f_.clear();
    }
  } else {
    pop_char(loc_);
  }
  show_locator();
  // Fast typing searches once, after the last key.
  KeyCode waiting = s_.scr.peek_key();
  bool more = waiting != K_NONE &&
              (is_printable(waiting) || waiting == K_BACKSPACE);
  if (more || loc_.empty()) return true;
  f_.clear(Clear::Lowest);
  put_range();
  lc.position(s_, loc_);
  f_.set_at(*sp_.key);
  if (f_.eof()) {
    // Past every key: the last record of the file.
    f_.set(*sp_.key);
    if (f_.bof()) return true;
    f_.previous();
  } else {
    f_.next();
    if (sp_.locator_may_leave_range && !in_range()) {
      blank_area();
      table_.clear();
      put_range();
      display();
      past_range_ = true;
      return true;
    }
  }
  page_at(f_.pointer());
  return true;
}

void ListRun::show_locator() {
  if (!sp_.locator) return;
  const Locator& lc = *sp_.locator;
  view_.blank(lc.row, lc.col, lc.width);
  view_.show(lc.row, lc.col, loc_);
}

void ListRun::leave_switches() {
  if (!sp_.switches) return;
  s_.INSERT_SWITCH = "ON";
  s_.DELETE_SWITCH = "ON";
  s_.AUTO_ADD_SWITCH = "ON";
}

void ListRun::run() {
  request_ = s_.ACTION_CODE;
  std::vector<FieldValue> k = f_.key_values(*sp_.key);
  range_.assign(k.begin(), k.begin() + sp_.range_len);
  start();
  while (in_use_) {
    s_.ACTION_CODE = request_;
    if (table_.empty() && !past_range_ && handle_empty()) break;
    if (sp_.each_cycle) sp_.each_cycle(s_, *this);
    if (sp_.locator) {
      view_.cursor(sp_.locator->row, sp_.locator->col + length(loc_));
    } else {
      view_.cursor_off();
    }
    KeyCode key = view_.read_key();
    if (sp_.locator && locator_key(key)) continue;
    if (!loc_.empty()) {
      // Any other key empties the locator.
      loc_.clear();
      show_locator();
    }
    bool lookup = request_ == 4;
    switch (key) {
      case K_ESC:
      case K_CTRL_ESC:
        in_use_ = false;
        break;
      case K_ENTER:
        if (lookup) {
          if (read_selected()) {
            s_.ACTION_CODE = 0;
            leave_switches();
            return;
          }
        } else if (!sp_.enter_only_chooses) {
          update(ListUpdate::Change, sp_.form, 2, 1);
        }
        break;
      case K_CTRL_ENTER:
        if (sp_.enter_only_chooses) break;
        if (sp_.ctrl_enter) {
          // A procedure of its own that stores a new record (a posting), shown like an add.
          if (sp_.on_update) sp_.on_update(s_, *this, ListUpdate::Other, false);
          if (!table_.empty()) f_.get(table_[bar_ - 1].ptr);
          s_.ACTION_CODE = 2;
          if (sp_.switches) s_.UPDATE_ROUTE = 2;
          sp_.ctrl_enter(s_);
          if (s_.ACTION_CODE == 0) {
            page_at(f_.pointer());
            if (sp_.on_update) sp_.on_update(s_, *this, ListUpdate::Other, true);
          }
        } else {
          update(ListUpdate::Change, sp_.form, 2, 2);
        }
        break;
      case K_INS:
        if (sp_.ins_does_nothing || sp_.enter_only_chooses) break;
        if (sp_.switches && s_.INSERT_SWITCH != "ON") break;
        update(ListUpdate::Add, sp_.form, 1, 3);
        break;
      case K_DEL:
        if (sp_.del_does_nothing || sp_.enter_only_chooses) break;
        if (sp_.switches && s_.DELETE_SWITCH != "ON") break;
        update(ListUpdate::Delete, sp_.del ? sp_.del : sp_.form, 3, 4);
        break;
      case K_DOWN:
        if (bar_ < static_cast<int>(table_.size()))
          ++bar_, display();
        else
          scroll_down();
        break;
      case K_UP:
        if (bar_ > 1)
          --bar_, display();
        else
          scroll_up();
        break;
      case K_PGDN: next_page(); break;
      case K_PGUP: previous_page(); break;
      case K_CTRL_PGDN: last_page(); break;
      case K_CTRL_PGUP: first_page(); break;
      default:
        for (const FunctionKey& fk : sp_.keys) {
          if (fk.key != key) continue;
          if (!table_.empty()) f_.get(table_[bar_ - 1].ptr);
          fk.proc(s_);
          refresh();
          break;
        }
        break;
    }
  }
  // Left without choosing: the caller gets its request back, whatever a form set meanwhile.
  s_.ACTION_CODE = request_;
  leave_switches();
}

}  // namespace

void run_list(Session& s, const ListSpec& spec) {
  ListRun run(s, spec);
  run.run();
}
