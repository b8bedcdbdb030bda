// The vendor list (look-up and upkeep) and the vendor form, declared on the list and form
// engines. The list walks FIL:FILLCODE over the range FIL:CODE "SUPPL", without locator or
// switches; since the key holds only the record kind, vendors come in entry order.
#include "lookups/vendors.h"

#include "screen/form_engine.h"
#include "screen/list_engine.h"

namespace {

void vendor_list(Session& s) {
  static const ListSpec list = [] {
    ListSpec l;
    l.file = &Session::FILLINS;
    l.key = &FIL_FILLCODE;
    l.range_len = 1;
    l.frame = {.height = 25,
               .width = 21,
               .border = true,
               .texts = {{2, 8, "VENDORS"},
                         {16, 3, "ENTER - Select"},
                         {17, 3, "INS   - Add"},
                         {18, 3, "DEL   - Delete"},
                         {19, 3, "ESC   - Return"},
                         {20, 3, "Ctrl_ENTER - Edit"},
                         {21, 2, "Note:If you do not"},
                         {22, 2, "want to add VENDOR"},
                         {23, 2, "to this list ESC,&"},
                         {24, 2, "enter name directly"}},
               .help = "VENDLK"};
    l.rows = 10;
    l.first_row = 5;
    l.columns = {text_col(7, &Fillins::ANSWERL, 10)};
    l.form = AUISUPPLIERS;
    return l;
  }();
  s.FIL.CODE = "SUPPL";
  run_list(s, list);
}

}  // namespace

void AUISUPPLIERS(Session& s) {
  static const FormSpec form = [] {
    FormSpec f;
    f.file = &Session::FILLINS;
    f.frame = {.height = 12,
               .width = 71,
               .border = true,
               .texts = {{2, 30, "UPDATE VENDORS"},
                         {6, 7, "VENDOR  ABBREVIATION:"},
                         {8, 7, "VENDOR'S FULL NAME  :"}},
               .help = "VENDLK"};
    f.message_row = 3;
    f.message_col = 22;
    f.fields = {text_field("abbreviation", 6, 28, &Fillins::ANSWERL, 10),
                text_field("full name", 8, 28, &Fillins::LONG_DESC, 40)};
    f.fields[0].check = [](Session& s, FormView& v) {
      if (!s.FIL.ANSWERL.empty()) return Next::Go;
      // A bill stores the abbreviation: a blank one could never be chosen back.
      v.beep();
      return Next::Stay;
    };
    f.on_open = [](Session& s, FormView&) {
      s.FIL.CODE = "SUPPL";
      s.FIL.DESCRIPTION = "SUPPLIER";
    };
    return f;
  }();
  run_form(s, form);
}

void SUPPLK(Session& s) {
  if (!s.EXP.SUPPLIER.empty()) return;
  vendor_list(s);
}

void SUPPLKRECC(Session& s) {
  if (!s.TRA.SUPPLIER.empty()) return;
  vendor_list(s);
}
