// The payment-type look-up and form, declared on the list and form engines.
#include "lookups/payment_types.h"

#include "screen/form_engine.h"
#include "screen/list_engine.h"

namespace {
// A blank type or description is refused with a beep; the cursor stays.
Next not_blank(Session&, FormView& v, const std::string& value) {
  // Only emptiness is tested; each check lambda below passes the buffer field just entered.
  if (!value.empty()) return Next::Go;
  v.beep();
  return Next::Stay;
}
}  // namespace

void UPDPMTTYP(Session& s) {
  // The spec is built once, on the first call, and reused by every later call.
  static const FormSpec form = [] {
    FormSpec f;
    f.file = &Session::FILLINS;
    f.frame = {.height = 10,
               .width = 37,
               .border = true,
               .texts = {{2, 10, "UPDATE PAYMENT TYPES"},
                         {6, 6, "PAYMENT TYPE:"},
                         {7, 6, "DESCRIPTION:"}},
               .help = "PMTTYP"};
    f.message_row = 3;
    f.message_col = 5;
    // The checks below are attached by index, so fields 0 and 1 must stay in this order.
    f.fields = {text_field("type", 6, 20, &Fillins::ANSWERL, 10),
                text_field("description", 7, 20, &Fillins::DESCRIPTION, 15)};
    f.fields[0].check = [](Session& s, FormView& v) { return not_blank(s, v, s.FIL.ANSWERL); };
    f.fields[1].check = [](Session& s, FormView& v) {
      return not_blank(s, v, s.FIL.DESCRIPTION);
    };
    // Setting FIL:CODE on open makes whatever this form stores a payment type, whatever kind of
    // record the buffer held before.
    f.on_open = [](Session& s, FormView&) { s.FIL.CODE = "PMTTYPE"; };
    return f;
  }();
  run_form(s, form);
}

void PMTLK(Session& s) {
  static const ListSpec list = [] {
    ListSpec l;
    l.file = &Session::FILLINS;
    l.key = &FIL_FILLCODE;
    // A range of length 1 confines the list to the record kind, the first part of FIL_FILLCODE.
    l.range_len = 1;
    l.frame = {.height = 21,
               .width = 34,
               .border = true,
               .texts = {{2, 7, "PAYMENT TYPE  LOOK - UP"},
                         {4, 6, "PAYMENT"},
                         {5, 7, "TYPE"},
                         {5, 20, "DESCRIPTION"},
                         {15, 10, "ENTER - Select"},
                         {16, 10, "INS   - Add"},
                         {17, 10, "DEL   - Delete"},
                         {18, 10, "ESC   - Return"},
                         {19, 10, "Ctrl_ENTER - Edit"}},
               .help = "PMTTYP"};
    l.rows = 7;
    l.first_row = 7;
    l.columns = {text_col(5, &Fillins::ANSWERL, 10), text_col(17, &Fillins::DESCRIPTION, 15)};
    l.form = UPDPMTTYP;
    return l;
  }();
  // The range is read from the buffer, so this must be set before the list runs.
  s.FIL.CODE = "PMTTYPE";
  run_list(s, list);
}
