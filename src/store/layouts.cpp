// The six record layouts as field tables: each field's name, kind, width and the struct member
// that holds it, in the order of the file's record. The layer reaches members only through
// these tables, so a field's column, key part and validation all come from one line here.
#include "store/layouts.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace {

// A pointer to one member of R, of whichever of the four types the layouts use; the variant lets
// one table hold text, short, long and money members side by side and lets std::visit recover the
// exact type.
template <class R>
using Member = std::variant<std::string R::*, int16_t R::*, int32_t R::*, Money R::*>;

// One row of a field table: the bare field name (make_layout adds the prefix), its kind, its width
// and the member that holds it.
template <class R>
struct Def {
  std::string_view name;  // without prefix
  FieldKind kind;
  int width;
  Member<R> member;
};

template <class R> const std::vector<Def<R>>& defs();

// Each macro builds a Def from the member's own name, so the field name in the table is always
// spelled as the struct member, e.g. TEXT(R, PO, 15) gives {"PO", Text, 15, &Transact::PO}.
#define TEXT(R, F, W) Def<R>{#F, FieldKind::Text, W, &R::F}
#define SHORT(R, F) Def<R>{#F, FieldKind::Short, 0, &R::F}
#define LONG(R, F) Def<R>{#F, FieldKind::Long, 0, &R::F}
#define MONEY(R, F, D) Def<R>{#F, FieldKind::Money, D, &R::F}

template <> const std::vector<Def<Transact>>& defs<Transact>() {
  using R = Transact;
  // The order here is the file's field order: field indexes, the column order of the table and the
  // Key constants all count from it, so moving an entry changes the table text that check_schema
  // compares against.
  static const std::vector<Def<R>> d = {
      TEXT(R, PO, 15),     LONG(R, SEQ_NO),        LONG(R, INV_NO),       TEXT(R, SUPPLIER, 15),
      TEXT(R, SUPP_INV_NO, 13), LONG(R, INV_DATE), LONG(R, PAID_DATE),    MONEY(R, AMOUNT, 7),
      SHORT(R, ACCOUNT),   TEXT(R, BANK, 10),      LONG(R, STATEMENT),    TEXT(R, PMT_TYPE, 10),
      LONG(R, CHECK),      TEXT(R, TRANS, 10),     TEXT(R, TYPE, 1),      TEXT(R, LEFTMARK, 1),
      TEXT(R, RIGHTMARK, 1), TEXT(R, NOTES, 40)};
  return d;
}
template <> const std::vector<Def<Accounts>>& defs<Accounts>() {
  using R = Accounts;
  static const std::vector<Def<R>> d = {
      SHORT(R, ACCOUNT),      TEXT(R, DESCRIPTION, 20), TEXT(R, ACCDESCR, 20), TEXT(R, TAX_DED, 1),
      TEXT(R, DBCR, 2),       TEXT(R, TRANS, 10),       TEXT(R, TRANS_EXT, 10), MONEY(R, MONTH_EXP, 9),
      MONEY(R, YTD_EXP, 9),   TEXT(R, TYPE, 1),         TEXT(R, LOAN_BANK, 20)};
  return d;
}
template <> const std::vector<Def<Fillins>>& defs<Fillins>() {
  using R = Fillins;
  static const std::vector<Def<R>> d = {
      TEXT(R, DESCRIPTION, 15), TEXT(R, LONG_DESC, 40), TEXT(R, ANSWERL, 10),  TEXT(R, ANSWER1, 1),
      TEXT(R, CODE, 10),        TEXT(R, TRANS, 10),     LONG(R, SEQ_NO),       MONEY(R, STARTBAL, 9),
      MONEY(R, LOAN_AMT, 9),    MONEY(R, WITHDLS, 9),   MONEY(R, BALANCE, 9),  MONEY(R, DEPS, 9),
      MONEY(R, LOAN_RATE, 5),   TEXT(R, LOAN_DESC, 15), SHORT(R, TERM),        SHORT(R, LOAN_ACC),
      MONEY(R, MONTH_PMT, 7)};
  return d;
}
template <> const std::vector<Def<Bankacc>>& defs<Bankacc>() {
  using R = Bankacc;
  static const std::vector<Def<R>> d = {
      TEXT(R, BANK, 10),    SHORT(R, NO_ITEMS),   LONG(R, DATE),          LONG(R, CHECK),
      TEXT(R, TRANS, 10),   MONEY(R, AMOUNT, 9),  MONEY(R, BALANCE, 11),  TEXT(R, ACCOUNT, 9),
      LONG(R, STATEMENT),   TEXT(R, TOWHOM, 40),  TEXT(R, REASON, 30),    TEXT(R, TYPE, 1),
      LONG(R, SEQ_NO),      TEXT(R, RIGHTMARK, 1), TEXT(R, LEFTMARK, 1)};
  return d;
}
template <> const std::vector<Def<Transhld>>& defs<Transhld>() {
  using R = Transhld;
  static const std::vector<Def<R>> d = {
      TEXT(R, PO, 15),      LONG(R, INV_NO),        TEXT(R, SUPPLIER, 15), TEXT(R, SUPP_INV_NO, 13),
      LONG(R, INV_DATE),    MONEY(R, AMOUNT, 7),    SHORT(R, ACCOUNT),     TEXT(R, POSTED, 1),
      SHORT(R, AGE),        TEXT(R, BANK, 10),      LONG(R, STATEMENT),    TEXT(R, PMT_TYPE, 10),
      TEXT(R, TRANS, 10),   TEXT(R, TYPE, 1),       TEXT(R, LEFTMARK, 1),  TEXT(R, RIGHTMARK, 1),
      TEXT(R, NOTES, 40)};
  return d;
}
template <> const std::vector<Def<Fillin2>>& defs<Fillin2>() {
  using R = Fillin2;
  static const std::vector<Def<R>> d = {TEXT(R, DESCRIPTION, 15), TEXT(R, ANSWERL, 10),
                                        TEXT(R, ANSWER1, 1),      TEXT(R, CODE, 10),
                                        TEXT(R, DBCR, 2),         TEXT(R, TRANS, 10)};
  return d;
}
#undef TEXT
#undef SHORT
#undef LONG
#undef MONEY

// Reads field `field` of the record at `rec` as a FieldValue: text as it is, money as its cent
// count, shorts and longs widened to int64_t; at() throws std::out_of_range for an index past the
// table.
template <class R>
FieldValue get_field(const void* rec, int field) {
  const R& r = *static_cast<const R*>(rec);
  return std::visit(
      [&](auto m) -> FieldValue {
        const auto& v = r.*m;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, Money>) return v.cents();
        else return static_cast<int64_t>(v);
      },
      defs<R>().at(field).member);
}

// Stores `value` into the member of field `field`; returns false and leaves the member untouched
// when the value's alternative or range does not suit the member.
template <class R>
bool set_field(void* rec, int field, const FieldValue& value) {
  R& r = *static_cast<R*>(rec);
  return std::visit(
      [&](auto m) -> bool {
        auto& v = r.*m;
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          if (auto* s = std::get_if<std::string>(&value)) v = *s;
          else v = std::to_string(std::get<int64_t>(value));
          return true;
        } else {
          const int64_t* n = std::get_if<int64_t>(&value);
          if (!n) return false;
          if constexpr (std::is_same_v<T, Money>) {
            // Money takes any cent count here; whether it fits the field's digits is checked only
            // when the record is written, in bind_buffer of the record layer.
            v = Money::from_cents(*n);
          } else {
            // Short and long members reject values outside their type, e.g. 40000 for the int16_t
            // ACCOUNT, instead of letting the cast wrap it.
            if (*n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return false;
            v = static_cast<T>(*n);
          }
          return true;
        }
      },
      defs<R>().at(field).member);
}

// Field names like "EXP:AMOUNT" must outlive the layout; they are kept in one static store.
std::string_view intern(std::string s) {
  // Each name gets its own heap string, so the string_views handed out stay valid while the vector
  // grows; entries are only ever added.
  static std::vector<std::unique_ptr<std::string>> store;
  store.push_back(std::make_unique<std::string>(std::move(s)));
  return *store.back();
}

template <class R>
int idx(std::string_view field) {
  const auto& d = defs<R>();
  for (size_t i = 0; i < d.size(); ++i)
    if (d[i].name == field) return static_cast<int>(i);
  throw std::logic_error("no such field in layout");
}

template <class R>
std::vector<int> idxs(std::initializer_list<std::string_view> names) {
  std::vector<int> out;
  for (auto n : names) out.push_back(idx<R>(n));
  return out;
}

template <class R>
FileLayout make_layout(std::string_view name, std::string_view prefix, int file,
                       std::vector<const Key*> keys) {
  // The memo starts at -1 and is set below only for a layout with a field named NOTES.
  FileLayout l{name, prefix, file, {}, std::move(keys), -1, &get_field<R>, &set_field<R>};
  const auto& d = defs<R>();
  for (size_t i = 0; i < d.size(); ++i) {
    // The full name joins the prefix and the bare name, e.g. "EXP" and "AMOUNT" give "EXP:AMOUNT".
    l.fields.push_back({intern(std::string(prefix) + ":" + std::string(d[i].name)), d[i].kind, d[i].width});
    // In Transact NOTES is field 17 of 18, in Transhld field 16 of 17; the other four layouts keep
    // -1.
    if (d[i].name == "NOTES") l.memo = static_cast<int>(i);
  }
  return l;
}

}  // namespace

// Each key names its file number and its components as field indexes of that file's layout; TYPE,
// ACCOUNT and SUPPLIER of Transact are fields 14, 8 and 3, so EXP_SUPPLY_ACC holds {14, 8, 3}.
const Key EXP_SUPPLY_ACC{"EXP:SUPPLY_ACC", 0, idxs<Transact>({"TYPE", "ACCOUNT", "SUPPLIER"})};
const Key EXP_PDDT{"EXP:PDDT", 0, idxs<Transact>({"TYPE", "PAID_DATE"})};
const Key EXP_SUPPLY_SUPPL{"EXP:SUPPLY_SUPPL", 0, idxs<Transact>({"TYPE", "SUPPLIER"})};
const Key EXP_UNPAIDS{"EXP:UNPAIDS", 0, idxs<Transact>({"TYPE", "PAID_DATE", "SUPPLIER"})};
const Key EXP_UNPAIDA{"EXP:UNPAIDA", 0, idxs<Transact>({"TYPE", "PAID_DATE", "ACCOUNT"})};
const Key EXP_EXPMARK{"EXP:EXPMARK", 0, idxs<Transact>({"TYPE", "RIGHTMARK"})};
const Key EXP_INVDATE{"EXP:INVDATE", 0, idxs<Transact>({"TYPE", "INV_DATE"})};
const Key EXP_SEQ{"EXP:SEQ", 0, idxs<Transact>({"TYPE", "SEQ_NO"})};
const Key EXP_BANKTRANS{"EXP:BANKTRANS", 0, idxs<Transact>({"TYPE", "ACCOUNT"})};
// The only key marked unique, so the only one whose index refuses a second record with the same
// TYPE and ACCOUNT.
const Key ACC_ACC_KEY{"ACC:ACC_KEY", 1, idxs<Accounts>({"TYPE", "ACCOUNT"}), true};
const Key ACC_ACC_TRANS{"ACC:ACC_TRANS", 1, idxs<Accounts>({"TYPE", "TRANS"})};
const Key ACC_ACCDES{"ACC:ACCDES", 1, idxs<Accounts>({"TYPE", "DESCRIPTION"})};
const Key FIL_FILLL{"FIL:FILLL", 2, idxs<Fillins>({"ANSWERL"})};
const Key FIL_FILLCODE{"FIL:FILLCODE", 2, idxs<Fillins>({"CODE"})};
const Key FIL_FILTRANS{"FIL:FILTRANS", 2, idxs<Fillins>({"TRANS"})};
const Key BAN_BANK_KEY{"BAN:BANK_KEY", 3, idxs<Bankacc>({"BANK", "DATE"})};
const Key BAN_BANK_BAL{"BAN:BANK_BAL", 3, idxs<Bankacc>({"BANK", "CHECK"})};
const Key BAN_BANKMARK{"BAN:BANKMARK", 3, idxs<Bankacc>({"RIGHTMARK"})};
const Key BAN_STATEM{"BAN:STATEM", 3, idxs<Bankacc>({"BANK", "STATEMENT", "DATE"})};
const Key TRA_SUPPLY_SUPPL{"TRA:SUPPLY_SUPPL", 4, idxs<Transhld>({"TYPE", "SUPPLIER"})};
const Key TRA_EXPMARK{"TRA:EXPMARK", 4, idxs<Transhld>({"TYPE"})};
const Key FL2_FILLCODE{"FL2:FILLCODE", 5, idxs<Fillin2>({"CODE"})};
const Key FL2_FL2TRANS{"FL2:FL2TRANS", 5, idxs<Fillin2>({"CODE", "TRANS"})};

// Accepts either the full name or the part after the colon and returns the first field that
// matches, e.g. "AMOUNT" against "EXP:AMOUNT": the colon is at 3, so substr(4) compares "AMOUNT".
int FileLayout::field_index(std::string_view n) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string_view f = fields[i].name;
    if (f == n || f.substr(f.find(':') + 1) == n) return static_cast<int>(i);
  }
  return -1;
}

template <> const FileLayout& layout_of<Transact>() {
  // Built once on first call; the file number passed here must equal the `file` of each key
  // listed, since check_key in the record layer refuses a key whose number differs.
  static const FileLayout l = make_layout<Transact>(
      "TRANSACT", "EXP", 0,
      {&EXP_SUPPLY_ACC, &EXP_PDDT, &EXP_SUPPLY_SUPPL, &EXP_UNPAIDS, &EXP_UNPAIDA, &EXP_EXPMARK,
       &EXP_INVDATE, &EXP_SEQ, &EXP_BANKTRANS});
  return l;
}
template <> const FileLayout& layout_of<Accounts>() {
  static const FileLayout l =
      make_layout<Accounts>("ACCOUNTS", "ACC", 1, {&ACC_ACC_KEY, &ACC_ACC_TRANS, &ACC_ACCDES});
  return l;
}
template <> const FileLayout& layout_of<Fillins>() {
  static const FileLayout l =
      make_layout<Fillins>("FILLINS", "FIL", 2, {&FIL_FILLL, &FIL_FILLCODE, &FIL_FILTRANS});
  return l;
}
template <> const FileLayout& layout_of<Bankacc>() {
  static const FileLayout l = make_layout<Bankacc>(
      "BANKACC", "BAN", 3, {&BAN_BANK_KEY, &BAN_BANK_BAL, &BAN_BANKMARK, &BAN_STATEM});
  return l;
}
template <> const FileLayout& layout_of<Transhld>() {
  static const FileLayout l =
      make_layout<Transhld>("TRANSHLD", "TRA", 4, {&TRA_SUPPLY_SUPPL, &TRA_EXPMARK});
  return l;
}
template <> const FileLayout& layout_of<Fillin2>() {
  static const FileLayout l =
      make_layout<Fillin2>("FILLIN2", "FL2", 5, {&FL2_FILLCODE, &FL2_FL2TRANS});
  return l;
}

// Position in this vector equals each layout's file number, 0 TRANSACT through 5 FILLIN2.
const std::vector<const FileLayout*>& all_layouts() {
  static const std::vector<const FileLayout*> all = {
      &layout_of<Transact>(), &layout_of<Accounts>(), &layout_of<Fillins>(),
      &layout_of<Bankacc>(),  &layout_of<Transhld>(), &layout_of<Fillin2>()};
  return all;
}
