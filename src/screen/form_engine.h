// The form engine: every update form is a FormSpec run by run_form(). A form edits one record of
// one file (or program-wide values) field by field. The engine owns the form cycle once: the
// hidden start field, the entry fields with their completion checks, the pause prompt, the store
// and the delete confirmation; MESSAGE_LINE from ACTION_CODE ("Record will be Added",
// "Record will be Changed", "Press Enter to Delete") centred in 30 characters; the derivation
// step before each field (skipped while a Ctrl-Enter completion moves forward); Ctrl-Enter
// completing the form through every remaining field's checks; Esc backing out one field and
// leaving from the first; Ctrl-Esc leaving at once with nothing stored.
//
// Storing: ACTION_CODE 1 adds the buffer, 2 rewrites the record read, 3 deletes it. A duplicate
// key (error 40) puts the error text in MESSAGE_LINE and returns to the first entry field; any
// other store error throws FatalError with the error text (the program halts showing it). On
// success ACTION_CODE becomes 0.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "screen/binding.h"
#include "screen/field.h"
#include "screen/session.h"

class FormView;

// What a completion check tells the form to do next.
enum class Next {
  Go,    // the field is accepted: on to the next one
  Stay,  // the cursor stays on this field (a completion run stops here)
};

// One entry field: where it is, its format, how its value is read from and written to the record
// (or a program-wide value), and the check run when it is completed.
struct FormField {
  int row = 1, col = 1;
  FieldFormat format;
  std::function<EntryValue(Session&)> get;
  std::function<void(Session&, const EntryValue&)> put;
  std::function<Next(Session&, FormView&)> check;
  std::string name;  // for go_to() and tests
};

namespace form_detail {
inline std::string text_of(const EntryValue& v) {
  const std::string* t = std::get_if<std::string>(&v);
  return t ? *t : std::string();
}
inline int64_t number_of(const EntryValue& v) {
  const int64_t* n = std::get_if<int64_t>(&v);
  return n ? *n : 0;
}
inline Money money_of(const EntryValue& v) {
  const Money* m = std::get_if<Money>(&v);
  return m ? *m : Money{};
}
// Reads and writes a member of the record buffer R, or of the Session itself.
template <class R>
R& owner(Session& s) {
  if constexpr (std::is_same_v<R, Session>)
    return s;
  else
    return buffer<R>(s);
}
}  // namespace form_detail

// Entry fields bound to a record field or a program-wide value (R = Session), by member pointer.
template <class R>
FormField text_field(std::string name, int row, int col, std::string R::*m, int width) {
  return {row, col, FieldFormat::text(width),
          [m](Session& s) -> EntryValue { return form_detail::owner<R>(s).*m; },
          [m](Session& s, const EntryValue& v) {
            std::string t = form_detail::text_of(v);
            while (!t.empty() && t.back() == ' ') t.pop_back();
            form_detail::owner<R>(s).*m = t;
          },
          nullptr, std::move(name)};
}
template <class R>
FormField money_field(std::string name, int row, int col, Money R::*m, int capacity,
                      bool minus = false) {
  return {row, col, FieldFormat::money(capacity, minus),
          [m](Session& s) -> EntryValue { return form_detail::owner<R>(s).*m; },
          [m](Session& s, const EntryValue& v) { form_detail::owner<R>(s).*m = form_detail::money_of(v); },
          nullptr, std::move(name)};
}
template <class R>
FormField date_field(std::string name, int row, int col, int32_t R::*m) {
  return {row, col, FieldFormat::date(),
          [m](Session& s) -> EntryValue { return int64_t{form_detail::owner<R>(s).*m}; },
          [m](Session& s, const EntryValue& v) {
            form_detail::owner<R>(s).*m = static_cast<int32_t>(form_detail::number_of(v));
          },
          nullptr, std::move(name)};
}
template <class R, class N>
FormField number_field(std::string name, int row, int col, N R::*m, int digits) {
  return {row, col, FieldFormat::digits(digits),
          [m](Session& s) -> EntryValue { return static_cast<int64_t>(form_detail::owner<R>(s).*m); },
          [m](Session& s, const EntryValue& v) {
            form_detail::owner<R>(s).*m = static_cast<N>(form_detail::number_of(v));
          },
          nullptr, std::move(name)};
}

struct PausePrompt {
  int row = 1, col = 1;
  std::string text = " ENTER - Continue    ESC - Abort ";
};

struct FormSpec {
  FileRef file;  // the file the store field writes
  Frame frame;
  int message_row = 3, message_col = 1;  // MESSAGE_LINE, centred in 30 characters
  std::vector<FormField> fields;
  std::optional<PausePrompt> pause;
  // Runs once when the form opens, before the fields are first shown (defaults, set-up).
  std::function<void(Session&, FormView&)> on_open;
  // The derivation step, each cycle except while a Ctrl-Enter completion runs: recompute the
  // display-only values, apply defaults and locks (FormView::go_to_pause()).
  std::function<void(Session&, FormView&)> derive;
  // Replaces the record store (for forms whose last step is a procedure, not a store).
  std::function<void(Session&, FormView&)> store;
};

// What checks and hooks may ask of a running form.
class FormView {
 public:
  virtual ~FormView() = default;
  virtual void show(int row, int col, const std::string& text) = 0;
  virtual void beep() = 0;
  virtual void display() = 0;                  // shows every field's value again
  virtual void go_to(const std::string& name) = 0;  // after this check, continue at that field
  virtual void go_to_pause() = 0;               // the cursor goes to the pause prompt
  virtual void go_to_first() = 0;               // back to the first entry field
  virtual void finish() = 0;                    // for a custom store: leave the form now
};

// Thrown for a failure the program cannot go on from (a failed store other than a duplicate
// key); caught at the top, which restores the terminal and shows the text.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls a look-up from a form field: saves ACTION_CODE, sets it to 4, runs the look-up and puts
// the form's ACTION_CODE (and its MESSAGE_LINE, which a form opened on the way overwrites) back. True when the user chose a record (it is in the file's buffer).
bool look_up(Session& s, const std::function<void(Session&)>& lookup);

// Runs the form until it stores, deletes or is left.
void run_form(Session& s, const FormSpec& spec);
