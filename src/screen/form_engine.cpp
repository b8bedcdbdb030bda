// The form cycle. Field positions: 0 is the hidden start field, 1..n the entry fields, then the
// pause prompt (when the form has one), the store field and the delete-confirmation field.
#include "screen/form_engine.h"

#include <optional>

#include "screen/frame_view.h"

namespace {

// Drops trailing spaces, then left-pads by half the spare columns and fills to 30. "Record will be
// Added" (20 characters) gets 5 spaces on each side; a text of 30 characters or more is cut to 30.
std::string centred30(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  int len = static_cast<int>(utf8_length(t));
  if (len >= 30) return format_text(t, 30);
  int pad = (30 - len) / 2;
  return format_text(std::string(pad, ' ') + t, 30);
}

// cur_ is the position being run. jump_ records a move asked for by a callback (go_to,
// go_to_pause, go_to_first) and is taken by run, entry or store. completing_, set by Ctrl-Enter,
// passes the remaining entry fields as Enter and skips the pause prompt.
class FormRun final : public FormView {
 public:
  FormRun(Session& s, const FormSpec& sp) : s_(s), sp_(sp), view_(s, sp.frame) {}

  void run();

  // FormView
  void show(int row, int col, const std::string& text) override { view_.show(row, col, text); }
  void beep() override { view_.screen().beep(); }
  void display() override;
  void go_to(const std::string& name) override;
  void go_to_pause() override { jump_ = pause_pos(); }
  void go_to_first() override { jump_ = 1; }
  void finish() override { done_ = true; }

 private:
  int n() const { return static_cast<int>(sp_.fields.size()); }
  // With 3 fields and a pause prompt the pause is 4, store 5 and delete 6. Without a pause,
  // pause_pos is the store position 4 and delete is 5.
  int pause_pos() const { return sp_.pause ? n() + 1 : store_pos(); }
  int store_pos() const { return n() + (sp_.pause ? 2 : 1); }
  int delete_pos() const { return store_pos() + 1; }

  void show_message();
  void message_from_action();
  void show_field(int i);
  void entry(int pos);
  void pause();
  void store();
  void confirm_delete();

  Session& s_;
  const FormSpec& sp_;
  FrameView view_;
  int cur_ = 0;
  bool completing_ = false;
  bool done_ = false;
  std::optional<int> jump_;
};

void FormRun::show_message() {
  view_.show(sp_.message_row, sp_.message_col, centred30(s_.MESSAGE_LINE));
}

// Only codes 1 to 3 set a message; any other code leaves the current message in place.
void FormRun::message_from_action() {
  switch (s_.ACTION_CODE) {
    case 1: s_.MESSAGE_LINE = "Record will be Added"; break;
    case 2: s_.MESSAGE_LINE = "Record will be Changed"; break;
    case 3: s_.MESSAGE_LINE = "Press Enter to Delete"; break;
    default: break;
  }
}

void FormRun::show_field(int i) {
  const FormField& f = sp_.fields[i];
  view_.show(f.row, f.col, format_value(f.format, f.get(s_)));
}

void FormRun::display() {
  for (int i = 0; i < n(); ++i) show_field(i);
  show_message();
}

// When several fields share the name, the last one wins; an unknown name leaves jump_ unset.
void FormRun::go_to(const std::string& name) {
  for (int i = 0; i < n(); ++i)
    if (sp_.fields[i].name == name) jump_ = i + 1;
}

// An entry field: edit it (or pass it as Enter during a completion) and run its check.
void FormRun::entry(int pos) {
  const FormField& f = sp_.fields[pos - 1];
  std::string text = format_value(f.format, f.get(s_));
  KeyCode k = K_ENTER;
  if (!completing_) {
    EditOptions opt;
    k = edit_field(view_.screen(), f.format, view_.abs_row(f.row), view_.abs_col(f.col), text, opt);
  }
  message_from_action();
  // Ctrl-Esc ends the form without storing the edited value.
  if (k == K_CTRL_ESC) {
    done_ = true;
    return;
  }
  // The value is stored for every key that reaches here, Esc included. A text parse_value refuses
  // leaves the session value unchanged.
  if (std::optional<EntryValue> v = parse_value(f.format, text)) f.put(s_, *v);
  show_field(pos - 1);
  switch (k) {
    // Esc on the first field sets cur_ to 0 and ends the form.
    case K_ESC:
      // Back one field; backing out of the first entry field leaves through the start field.
      if (pos == 1) done_ = true;
      cur_ = pos - 1;
      return;
    case K_SHIFT_TAB:
    case K_UP:
      // Shift-Tab or Up on the first field keeps the cursor there.
      if (pos > 1) cur_ = pos - 1;
      return;
    case K_CTRL_ENTER:
      completing_ = true;
      break;
    case K_ENTER:
    case K_TAB:
    case K_DOWN:
      break;
    default:
      return;  // a key this form does not use: the cursor stays
  }
  // The check runs only for Enter, Tab, Down and Ctrl-Enter. A jump it requests overrides its
  // result, and a completion survives only a jump forward. Next::Stay ends the completion and
  // keeps cur_ at this field.
  Next next = f.check ? f.check(s_, *this) : Next::Go;
  if (jump_) {
    cur_ = *jump_;
    jump_.reset();
    completing_ = completing_ && cur_ > pos;
  } else if (next == Next::Stay) {
    completing_ = false;
  } else {
    cur_ = pos + 1;
  }
}

void FormRun::pause() {
  // During a completion the pause prompt is passed straight to the store step.
  if (completing_) {
    cur_ = store_pos();
    return;
  }
  const PausePrompt& p = *sp_.pause;
  view_.show(p.row, p.col, p.text, attr::reverse);
  view_.cursor(p.row, p.col);
  KeyCode k = view_.read_key();
  view_.show(p.row, p.col, p.text);
  message_from_action();
  switch (k) {
    case K_ENTER:
    case K_CTRL_ENTER: cur_ = store_pos(); break;
    case K_ESC:
      // Esc returns to the last entry field; a form with no entry fields is left instead.
      if (n() == 0) done_ = true;
      cur_ = n();
      break;
    case K_CTRL_ESC: done_ = true; break;
    default: beep(); break;
  }
}

void FormRun::store() {
  completing_ = false;
  // A store callback replaces the file handling entirely. Only a jump it requests moves the
  // cursor; otherwise cur_ and done_ are whatever the callback left.
  if (sp_.store) {
    sp_.store(s_, *this);
    if (jump_) {
      cur_ = *jump_;
      jump_.reset();
    }
    return;
  }
  File& f = sp_.file(s_);
  // Action 1 adds, 2 changes and 3 removes the record; any other code ends the form with nothing
  // written.
  switch (s_.ACTION_CODE) {
    case 1: f.add(); break;
    case 2: f.put(); break;
    case 3: f.remove(); break;
    default: done_ = true; return;
  }
  // A duplicate key is reported in the message line and sends the cursor back to the first entry
  // field. Any other error throws FatalError.
  if (f.error() == store_error::kDuplicateKey) {
    s_.MESSAGE_LINE = f.error_text();
    cur_ = 1;
    return;
  }
  if (f.error() != 0) throw FatalError(std::string(f.name()) + ": " + f.error_text());
  // On success the action code is reset to 0 and the form ends.
  s_.ACTION_CODE = 0;
  done_ = true;
}

void FormRun::confirm_delete() {
  view_.cursor_off();
  KeyCode k = view_.read_key();
  switch (k) {
    case K_ENTER:
    // Enter confirms by going to the store step, which removes the record because the action code
    // is still 3.
    case K_CTRL_ENTER: cur_ = store_pos(); break;
    case K_ESC:
    case K_CTRL_ESC: done_ = true; break;
    default: beep(); break;
  }
}

// on_open runs before the first display. Each pass shows the message, runs derive unless
// completing, and takes any pending jump. Position 0 dispatches to the delete confirmation for
// action 3, otherwise to the first entry field, or to the pause or store position when there are
// no entry fields.
void FormRun::run() {
  message_from_action();
  if (sp_.on_open) sp_.on_open(s_, *this);
  display();
  cur_ = 0;
  while (!done_) {
    show_message();
    if (!completing_ && sp_.derive) sp_.derive(s_, *this);
    if (jump_) {
      cur_ = *jump_;
      jump_.reset();
    }
    if (cur_ == 0) {
      cur_ = s_.ACTION_CODE == 3 ? delete_pos() : 1;
      if (n() == 0 && cur_ == 1) cur_ = pause_pos();
      continue;
    }
    if (cur_ <= n()) {
      entry(cur_);
    } else if (sp_.pause && cur_ == pause_pos()) {
      pause();
    } else if (cur_ == store_pos()) {
      store();
    } else {
      confirm_delete();
    }
  }
  view_.cursor_off();
}

}  // namespace

// Runs the look-up with action code 4. A choice is signalled by the look-up leaving the code at 0.
// Both the action code and the message line are restored before returning.
bool look_up(Session& s, const std::function<void(Session&)>& lookup) {
  int16_t saved = s.ACTION_CODE;
  // A form opened from the look-up (a vendor added on the way) leaves its own message behind.
  std::string message = s.MESSAGE_LINE;
  s.ACTION_CODE = 4;
  lookup(s);
  bool chosen = s.ACTION_CODE == 0;
  s.ACTION_CODE = saved;
  s.MESSAGE_LINE = message;
  return chosen;
}

void run_form(Session& s, const FormSpec& spec) {
  FormRun run(s, spec);
  run.run();
}
