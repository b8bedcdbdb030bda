// Deleting an account number: the form DELACC, which asks for the series, the account to delete
// and the account to receive its bills or receipts, and PROCDELACC, which moves them and deletes
// the account.
//
// The form edits the Session's DEL_SERIES, DEL_FROM_ACCOUNT and DEL_TO_ACCOUNT and never clears
// them, so it opens with the answers of its previous use. Both numbers must name accounts of the
// series (an unknown one opens ACCLKRECC) and must differ: receiving into the account being
// deleted would leave its bills or receipts on a number that no longer exists. The work is one
// transaction: either every bill or receipt moved and the account gone, or nothing changed.
#include "accounts/accounts.h"

#include <cctype>
#include <optional>

#include "screen/form_engine.h"
#include "store/hold.h"

namespace {

constexpr int kDescriptionCol = 53;
constexpr int kFromRow = 13;
constexpr int kToRow = 15;

// Reads the account (type, number) into the ACCOUNTS buffer; false when there is none (the
// buffer then holds the type and number with blanks).
bool read_account(Session& s, const std::string& type, int16_t number) {
  s.ACCOUNTS.clear();
  s.ACC.TYPE = type;
  s.ACC.ACCOUNT = number;
  s.ACCOUNTS.get(ACC_ACC_KEY);
  return s.ACCOUNTS.error() == 0;
}

std::string description_of(Session& s, int16_t number) {
  std::string type = s.ACC.TYPE;
  return read_account(s, type, number) ? s.ACC.DESCRIPTION : std::string();
}

Next check_series(Session& s, FormView& v) {
  s.MESSAGE_LINE.clear();
  for (char& c : s.DEL_SERIES) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  v.display();
  if (s.DEL_SERIES != "E" && s.DEL_SERIES != "R") {
    v.beep();
    return Next::Stay;
  }
  s.ACC.TYPE = s.DEL_SERIES;
  return Next::Go;
}

// A number that is no account of the series opens the account look-up; a choice puts its number
// into the field and the cursor stays there, so the user sees its description before going on.
Next check_exists(Session& s, FormView& v, int16_t& number) {
  s.MESSAGE_LINE.clear();
  if (read_account(s, s.DEL_SERIES, number)) return Next::Go;
  s.ACCOUNTS.clear();
  s.ACC.TYPE = s.DEL_SERIES;
  if (look_up(s, ACCLKRECC)) number = s.ACC.ACCOUNT;
  s.ACC.TYPE = s.DEL_SERIES;
  s.MESSAGE_LINE.clear();
  v.display();
  return Next::Stay;
}

// The receiving account must not be the one deleted.
bool refuse_same(Session& s, FormView& v) {
  if (s.DEL_TO_ACCOUNT != s.DEL_FROM_ACCOUNT) return false;
  s.MESSAGE_LINE = "SAME AS ACCOUNT TO DELETE";
  v.beep();
  v.go_to("to");
  return true;
}

Next check_to(Session& s, FormView& v) {
  if (check_exists(s, v, s.DEL_TO_ACCOUNT) == Next::Stay) return Next::Stay;
  if (refuse_same(s, v)) return Next::Stay;
  return Next::Go;
}

}  // namespace

void DELACC(Session& s) {
  static const FormSpec form = [] {
    FormSpec f;
    f.frame = {.height = 20,
               .width = 78,
               .border = true,
               .texts = {{2, 29, "DELETE ACCOUNT NUMBER"},
                         {5, 4, "To delete an account number you must choose which account number will"},
                         {6, 4, "receive all of the expenses or receipts that have previously been"},
                         {7, 4, "entered into the system under the account number you are about to"},
                         {8, 4, "delete."},
                         {11, 4, "IS THIS AN EXPENSE ACCOUNT OR RECEIPT ACCOUNT (E/R)?"},
                         {kFromRow, 4, "ACCOUNT NUMBER TO DELETE"},
                         {kToRow, 4, "ACCOUNT NUMBER TO RECEIVE OLD TRANSACTIONS"},
                         {18, 14, "ENTER - Process change"},
                         {18, 50, "ESC - Abort"}},
               .help = "DELACC"};
    f.message_row = 3;
    f.message_col = 25;
    f.fields = {text_field("series", 11, 57, &Session::DEL_SERIES, 1),
                number_field("from", kFromRow, 48, &Session::DEL_FROM_ACCOUNT, 3),
                number_field("to", kToRow, 48, &Session::DEL_TO_ACCOUNT, 3)};
    f.fields[0].check = check_series;
    f.fields[1].check = [](Session& s, FormView& v) {
      return check_exists(s, v, s.DEL_FROM_ACCOUNT);
    };
    f.fields[2].check = check_to;
    f.derive = [](Session& s, FormView& v) {
      v.show(kFromRow, kDescriptionCol, format_text(description_of(s, s.DEL_FROM_ACCOUNT), 20));
      v.show(kToRow, kDescriptionCol, format_text(description_of(s, s.DEL_TO_ACCOUNT), 20));
    };
    // Completing the last number runs the work; the same number is refused here too, whatever
    // path led to it.
    f.store = [](Session& s, FormView& v) {
      if (refuse_same(s, v)) return;
      PROCDELACC(s);
      v.finish();
    };
    return f;
  }();
  int16_t request = s.ACTION_CODE;
  s.DONE_FLAG = "N";
  s.MESSAGE_LINE.clear();
  // The form edits program-wide values, not a record: it runs without a store request, so the
  // delete request it was called with does not send it to a delete confirmation.
  s.ACTION_CODE = 0;
  run_form(s, form);
  if (s.DONE_FLAG == "Y") {
    s.DONE_FLAG = "N";
    s.ACTION_CODE = 0;
  } else {
    s.ACTION_CODE = request;
  }
}

void PROCDELACC(Session& s) {
  // Receiving into the account deleted would strand its bills (and never finish moving them).
  if (s.DEL_FROM_ACCOUNT == s.DEL_TO_ACCOUNT) return;
  std::optional<Window> wait;
  wait.emplace(s.scr, Area::centred(3, 34), WindowOptions{.boxed = true});
  s.scr.show(wait->inner().top, wait->inner().left + 1, "PLEASE WAIT ... I'm thinking.");
  s.scr.refresh();

  // A bill form may be open under the account list: its bill stays in the buffer and stays the
  // record its store rewrites.
  HeldRecord<Transact> bill(s.TRANSACT);

  const std::string series = s.DEL_SERIES;
  const int16_t from = s.DEL_FROM_ACCOUNT;
  const int16_t to = s.DEL_TO_ACCOUNT;
  Transaction tx(s.db);
  // The walk over (series, from) in EXP:BANKTRANS order finds the same records as a pass over the
  // whole file; a rewritten record leaves the range and the walk goes on after it.
  s.TRANSACT.clear();
  s.EXP.TYPE = series;
  s.EXP.ACCOUNT = from;
  s.TRANSACT.set_at(EXP_BANKTRANS);
  while (!s.TRANSACT.eof()) {
    s.TRANSACT.next();
    if (s.TRANSACT.error() != 0 || s.EXP.TYPE != series || s.EXP.ACCOUNT != from) break;
    s.EXP.ACCOUNT = to;
    s.TRANSACT.put();
    if (s.TRANSACT.error() != 0)
      throw FatalError(std::string(s.TRANSACT.name()) + ": " + s.TRANSACT.error_text());
  }
  if (read_account(s, series, from)) {
    s.ACCOUNTS.remove();
    if (s.ACCOUNTS.error() != 0)
      throw FatalError(std::string(s.ACCOUNTS.name()) + ": " + s.ACCOUNTS.error_text());
  }
  tx.commit();

  wait.reset();
  s.DONE_FLAG = "Y";
}
