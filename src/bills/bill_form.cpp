// The bill form declared on the form engine: its window and fields, the derivation step (account
// description, the paid-bill details, the bill date defaulting to today, the lock of a paid bill)
// and the checks of the vendor and account fields, which open the vendor and account look-ups.
#include "bills/bill_form.h"

#include "accounts/accounts.h"
#include "lookups/vendors.h"
#include "screen/form_engine.h"

namespace {

constexpr int kNoteWidth = 20;
// The prompt is part of the screen from the start; the engine highlights it when it is reached.
constexpr const char* kPause = " ENTER - Continue    ESC - Abort ";

// One of the two 20-character lines of EXP:NOTES, counted in characters, not bytes.
std::string note_line(const std::string& notes, int line) {
  std::u32string all = utf8_decode(notes);
  size_t from = static_cast<size_t>(line * kNoteWidth);
  std::string out;
  for (size_t i = from; i < all.size() && i < from + kNoteWidth; ++i) utf8_append(out, all[i]);
  return out;
}

// Puts one line back: the first line is padded to its width so the second keeps its place.
void set_note_line(std::string& notes, int line, const std::string& text) {
  std::u32string first = utf8_decode(note_line(notes, 0));
  std::u32string second = utf8_decode(note_line(notes, 1));
  (line == 0 ? first : second) = utf8_decode(text);
  first.resize(kNoteWidth, U' ');
  std::u32string all = first + second;
  while (!all.empty() && all.back() == U' ') all.pop_back();
  notes.clear();
  for (char32_t c : all) utf8_append(notes, c);
}

FormField note_field(int line) {
  return {11 + line,
          21,
          FieldFormat::text(kNoteWidth),
          [line](Session& s) -> EntryValue { return note_line(s.EXP.NOTES, line); },
          [line](Session& s, const EntryValue& v) {
            set_note_line(s.EXP.NOTES, line, form_detail::text_of(v));
          },
          nullptr,
          line == 0 ? "notes" : "notes 2"};
}

// A blank vendor opens the vendor list; the cursor comes back to the field either way, so the
// user sees what was chosen (or types a name when the list was left or "MISC" chosen).
Next check_vendor(Session& s, FormView& v) {
  if (!s.EXP.SUPPLIER.empty()) return Next::Go;
  s.FILLINS.clear();
  s.FIL.CODE = "SUPPL";
  if (look_up(s, SUPPLK) && s.FIL.ANSWERL != "MISC") s.EXP.SUPPLIER = s.FIL.ANSWERL;
  v.display();
  return Next::Stay;
}

// Only an existing expense account lets the bill go on; its category goes with the bill.
Next check_account(Session& s, FormView& v) {
  s.ACC.TYPE = "E";
  s.ACC.ACCOUNT = s.EXP.ACCOUNT;
  s.ACCOUNTS.get(ACC_ACC_KEY);
  if (s.ACCOUNTS.error() != 0) {
    s.ACCOUNTS.clear();
    s.ACC.TYPE = "E";
    if (!look_up(s, ACCLK)) return Next::Stay;
    s.EXP.ACCOUNT = s.ACC.ACCOUNT;
  }
  s.EXP.TRANS = s.ACC.TRANS;
  v.display();
  v.show(10, 25, format_text(s.ACC.DESCRIPTION, 20));
  return Next::Go;
}

void derive(Session& s, FormView& v) {
  if (s.EXP.INV_DATE == 0) {
    s.EXP.INV_DATE = s.today();
    v.display();
  }
  v.show(10, 25, format_text(account_description(s, "E", s.EXP.ACCOUNT), 20));
  v.show(14, 20, format_date(s.EXP.PAID_DATE));
  // An unpaid bill has no check: blank, like its paid date and bank.
  v.show(15, 20, s.EXP.CHECK == 0 ? std::string(4, ' ') : format_digits(s.EXP.CHECK, 4));
  v.show(16, 20, format_text(s.EXP.BANK, 10));
  if (s.EXP.SEQ_NO > 0) {
    // A paid bill belongs to its check: it may be looked at, never stored nor deleted.
    if (s.MESSAGE_LINE != "POSTED - CANNOT UPDATE") {
      s.MESSAGE_LINE = "POSTED - CANNOT UPDATE";
      v.display();
    }
    v.go_to_pause();
  }
}

}  // namespace

std::string account_description(Session& s, const std::string& type, int16_t account) {
  s.ACC.TYPE = type;
  s.ACC.ACCOUNT = account;
  s.ACCOUNTS.get(ACC_ACC_KEY);
  return s.ACCOUNTS.error() == 0 ? s.ACC.DESCRIPTION : std::string();
}

void AUIMAT(Session& s) {
  static const FormSpec form = [] {
    FormSpec f;
    f.file = &Session::TRANSACT;
    f.frame = {.height = 21,
               .width = 47,
               .border = true,
               .texts = {{2, 20, "BILL RECORD"},
                         {5, 6, "Vendor"},
                         {6, 6, "Vendor Inv No"},
                         {7, 6, "Your PO #"},
                         {8, 6, "Amount"},
                         {9, 6, "Bill date"},
                         {10, 6, "Account"},
                         {11, 6, "Notes"},
                         {14, 6, "Paid Date"},
                         {15, 6, "Check No"},
                         {16, 6, "Bank"},
                         {19, 9, kPause}},
               .help = "BILLREC"};
    f.message_row = 3;
    f.message_col = 11;
    f.fields = {text_field("vendor", 5, 21, &Transact::SUPPLIER, 15),
                text_field("vendor inv no", 6, 21, &Transact::SUPP_INV_NO, 13),
                text_field("po", 7, 21, &Transact::PO, 15),
                money_field("amount", 8, 21, &Transact::AMOUNT, 7),
                date_field("bill date", 9, 21, &Transact::INV_DATE),
                number_field("account", 10, 21, &Transact::ACCOUNT, 3),
                note_field(0),
                note_field(1)};
    f.fields[0].check = check_vendor;
    f.fields[5].check = check_account;
    f.pause = PausePrompt{19, 9, kPause};
    f.on_open = [](Session& s, FormView&) {
      if (s.EXP.SEQ_NO > 0) s.MESSAGE_LINE = "POSTED - CANNOT UPDATE";
      s.EXP.TYPE = "E";
      s.ACC.TYPE = "E";
    };
    f.derive = derive;
    return f;
  }();
  run_form(s, form);
}
