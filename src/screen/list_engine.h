// The list engine: every browse list and look-up of the program is a ListSpec declaration run by
// run_list(). The engine owns the common behaviour once: the page table (only the visible rows
// are held, each with its formatted cells, its key values and its record pointer), the range
// (the leading key components captured from the record buffer on entry), page filling (first,
// last, next and previous page, one-row scrolls, page at a record, refresh), the selection bar,
// the type-ahead locator, look-up mode (entered with ACTION_CODE 4: Enter chooses, sets 0 and
// returns; Esc returns with 4 kept), the update calls through the list's form, the switches and
// update routes, and the function keys.
//
// A list's own behaviour (a running total, a filter inside the range, a different Del) is a hook
// or an option of its spec, never a copy of this loop. Movement reads at most one page of records
// through the key, so a list costs the same on ten records or a million.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/binding.h"
#include "screen/field.h"
#include "screen/keys.h"
#include "screen/session.h"

// One column of a list row: its screen column (in the list's window) and its text, formatted
// from the record buffer.
struct ListColumn {
  int col = 1;
  std::function<std::string(Session&)> text;
};

// Columns showing a record field of the buffer R in its display format.
template <class R>
ListColumn text_col(int col, std::string R::*m, int width) {
  return {col, [m, width](Session& s) { return format_text(buffer<R>(s).*m, width); }};
}
template <class R, class N>
ListColumn number_col(int col, N R::*m, int digits) {
  return {col, [m, digits](Session& s) {
            return format_digits(static_cast<int64_t>(buffer<R>(s).*m), digits);
          }};
}
template <class R>
ListColumn money_col(int col, Money R::*m, int width) {
  return {col, [m, width](Session& s) { return format_money(buffer<R>(s).*m, width); }};
}
template <class R>
ListColumn date_col(int col, int32_t R::*m) {
  return {col, [m](Session& s) { return format_date(buffer<R>(s).*m); }};
}

// The locator: the "Find ..." field. Typed text (at most `width` characters) is turned into key
// values by `position`, which sets the locator's key field(s) in the record buffer; the engine has
// already cleared the buffer to the lowest values and put the range values in front.
struct Locator {
  int row = 1, col = 1;  // where the typed text shows
  int width = 15;
  std::function<void(Session&, const std::string&)> position;
};
// Locators over a text field (prefix search) and over a number typed as digits.
template <class R>
Locator locate_text(int row, int col, std::string R::*m, int width = 15) {
  return {row, col, width, [m](Session& s, const std::string& t) {
            std::string v = t;
            while (!v.empty() && v.back() == ' ') v.pop_back();
            buffer<R>(s).*m = v;
          }};
}
template <class R, class N>
Locator locate_number(int row, int col, N R::*m, int width) {
  return {row, col, width, [m](Session& s, const std::string& t) {
            long v = 0;
            for (char c : t)
              if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
            buffer<R>(s).*m = static_cast<N>(v);
          }};
}

struct FunctionKey {
  KeyCode key;
  std::function<void(Session&)> proc;
};

// What the list is doing when it calls its update hook.
enum class ListUpdate { Add, Change, Delete, Other };

class ListView;

struct ListSpec {
  FileRef file;
  const Key* key = nullptr;  // the record layer's key the list walks
  int range_len = 1;           // leading key components fixed for the whole list
  // A test inside the range: records failing it are skipped when pages fill.
  std::function<bool(Session&)> filter;

  Frame frame;                   // the list's window, its fixed texts and help name
  int rows = 10, first_row = 1;  // the list area
  int bar_col = 2, bar_width = 0;  // the selection bar (width 0: to the window's inner edge)
  std::vector<ListColumn> columns;
  std::optional<Locator> locator;

  // The update form, called with ACTION_CODE 1 (add), 2 (change) or 3 (delete).
  std::function<void(Session&)> form;
  // Completes a fresh record for an add after the engine cleared it and set the range values.
  std::function<void(Session&)> prepare_add;
  // A procedure of its own behind Ctrl-Enter (called with ACTION_CODE 2; 0 on return means a
  // record was stored and is in the buffer); without one Ctrl-Enter changes like Enter.
  std::function<void(Session&)> ctrl_enter;
  // A procedure of its own behind Del (called with ACTION_CODE 3); nullptr: the form.
  std::function<void(Session&)> del;
  bool del_does_nothing = false;
  bool ins_does_nothing = false;
  bool enter_only_chooses = false;  // a reference list: Enter chooses in look-up mode, nothing else

  // Honours INSERT_SWITCH, DELETE_SWITCH, AUTO_ADD_SWITCH and sets UPDATE_ROUTE (1 Enter and the
  // add of an empty list, 2 Ctrl-Enter, 3 Ins, 4 Del); puts the switches back to "ON" on leaving.
  bool switches = false;
  // An empty list opens the add form at once; without it an empty list returns at once.
  bool add_when_empty = true;
  // Shows "Please wait, I'm thinking ..." while the first page fills.
  bool thinking = false;
  // The locator's search may land beyond the range (a text past the range's last key value with
  // another range of the key after it): the page then shows no rows and the list waits for keys,
  // instead of showing the range's last page. The list is not empty, so no add form opens.
  bool locator_may_leave_range = false;

  std::vector<FunctionKey> keys;

  // Hooks. on_start runs when the list (re)starts, before its first page; each_cycle before
  // every key is read (to show a running total); on_update before (stored == false) and after
  // (stored == true, only when the update completed) every add, change and delete, with the
  // page already redrawn on the stored record.
  std::function<void(Session&, ListView&)> on_start;
  std::function<void(Session&, ListView&)> each_cycle;
  std::function<void(Session&, ListView&, ListUpdate, bool stored)> on_update;
};

// What hooks may ask of a running list.
class ListView {
 public:
  virtual ~ListView() = default;
  // True when the page now shown has a row for this record pointer.
  virtual bool shows(int64_t ptr) const = 0;
  // Draws text at a position of the list's window.
  virtual void show(int row, int col, const std::string& text) = 0;
  // Puts the page back at the record now in the buffer, with the bar on it.
  virtual void page_at_buffer() = 0;
  // Walks every record of the range that passes the filter, in key order (for totals); leaves
  // the record buffer holding the range values.
  virtual void for_each_in_range(const std::function<void(Session&)>& fn) = 0;
};

// Runs the list until the user leaves it (or, in look-up mode, chooses a record).
void run_list(Session& s, const ListSpec& spec);
