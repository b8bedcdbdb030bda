// The account list and look-up (ACCLK, ACCLKRECC), the account form (UPDACC), the numbering of a
// new account (UPDACCSETUP) and the account-type look-up (ACCTRANSLK), declared on the list and
// form engines.
//
// An account is an ACCOUNTS record identified by (ACC:TYPE, ACC:ACCOUNT): "E" expense and "R"
// receipt accounts are two independent series, and ACC:ACC_KEY refuses a second account of the
// same type and number (error 40). Both lists walk ACC:ACCDES (type, description) with the type
// as their range. Account types are FILLIN2 reference records: FL2:CODE "ETRANS", "RTRANS" or
// "LTRANS" names the list a type belongs to, FL2:TRANS is the code stored in ACC:TRANS_EXT, and
// FL2:ANSWER1 is the account letter a type fits.
#include "accounts/accounts.h"

#include "screen/form_engine.h"
#include "screen/list_engine.h"
#include "store/hold.h"

namespace {

// The type list the form reads a typed code from: the expense or receipt types of the series.
// A loan account's code ("LPM", "LPR") is in neither, so it always goes through the look-up.
void set_type_list(Session& s) {
  if (s.ACC.TYPE == "E")
    s.FL2.CODE = "ETRANS";
  else if (s.ACC.TYPE == "R")
    s.FL2.CODE = "RTRANS";
}

constexpr int16_t kHighestNumber = 999;

// The lowest number of the series no account has; 0 when all of 1 to 999 are taken. Leaves the
// buffer on the last account read.
int16_t lowest_free_number(Session& s, const std::string& type) {
  s.ACCOUNTS.clear(Clear::Lowest);
  s.ACC.TYPE = type;
  s.ACCOUNTS.set_at(ACC_ACC_KEY);
  int16_t wanted = 1;
  while (wanted <= kHighestNumber && !s.ACCOUNTS.eof()) {
    s.ACCOUNTS.next();
    if (s.ACCOUNTS.error() != 0 || s.ACC.TYPE != type || s.ACC.ACCOUNT > wanted) break;
    if (s.ACC.ACCOUNT == wanted) ++wanted;
  }
  return wanted <= kHighestNumber ? wanted : 0;
}

// True when a change gives an account a new number while bills or receipts are charged to its
// old one: they would be left on a number no account has. (Deleting the account moves them.)
bool renumbers_account_in_use(Session& s) {
  if (s.ACTION_CODE != 2 || s.ACCOUNTS.pointer() == 0) return false;
  Accounts edited = s.ACC;
  s.ACCOUNTS.get(s.ACCOUNTS.pointer());
  Accounts stored = s.ACC;
  bool read = s.ACCOUNTS.error() == 0;
  s.ACC = edited;
  if (!read || stored.ACCOUNT == edited.ACCOUNT) return false;
  HeldRecord<Transact> bill(s.TRANSACT);
  s.TRANSACT.clear();
  s.EXP.TYPE = stored.TYPE;
  s.EXP.ACCOUNT = stored.ACCOUNT;
  s.TRANSACT.get(EXP_BANKTRANS);
  return s.TRANSACT.error() == 0;
}

// A number outside 1 to 999, one another account of the series already has, or a new number for
// an account that bills or receipts use: refused before anything is stored.
Next check_number(Session& s, FormView& v) {
  if (s.ACC.ACCOUNT < 1 || s.ACC.ACCOUNT > kHighestNumber) {
    s.MESSAGE_LINE = "NUMBER MUST BE 1 TO 999";
    v.beep();
    return Next::Stay;
  }
  if (renumbers_account_in_use(s)) {
    s.MESSAGE_LINE = "IN USE - CANNOT RENUMBER";
    v.beep();
    return Next::Stay;
  }
  if (!s.ACCOUNTS.duplicate(ACC_ACC_KEY)) return Next::Go;
  s.MESSAGE_LINE = "CREATES DUPLICATE ENTRY";
  v.beep();
  return Next::Stay;
}

// The typed type code is looked up in the series' type list; an unknown code opens the type
// look-up, and leaving that without a choice keeps the cursor on the type.
Next check_type(Session& s, FormView& v) {
  std::string typed = s.ACC.TRANS_EXT;
  s.FILLIN2.clear();
  set_type_list(s);
  s.FL2.TRANS = typed;
  s.FILLIN2.get(FL2_FL2TRANS);
  if (s.FILLIN2.error() != 0 && !look_up(s, ACCTRANSLK)) return Next::Stay;
  s.ACC.TRANS_EXT = s.FL2.TRANS;
  s.ACC.TRANS = s.FL2.ANSWERL;
  s.ACC.DBCR = s.FL2.DBCR;
  s.ACC.ACCDESCR = s.FL2.DESCRIPTION;
  v.display();
  v.show(10, 34, format_text(s.ACC.ACCDESCR, 15));
  return Next::Go;
}

// The two account lists differ only in their locator label, legends and Del.
ListSpec account_list(const char* find_label, std::vector<ScreenText> legends) {
  ListSpec l;
  l.file = &Session::ACCOUNTS;
  l.key = &ACC_ACCDES;
  l.range_len = 1;
  l.frame = {.height = 22, .width = 38, .border = true, .texts = {}, .help = "ACCLK"};
  l.frame.texts = {{2, 12, "ACCOUNT NUMBERS"},
                   {4, 4, find_label},
                   {6, 28, "ACCOUNT"},
                   {7, 5, "DESCRIPTION"},
                   {7, 28, "NUMBER"}};
  for (ScreenText& t : legends) l.frame.texts.push_back(std::move(t));
  l.rows = 10;
  l.first_row = 8;
  l.columns = {text_col(5, &Accounts::DESCRIPTION, 20), number_col(30, &Accounts::ACCOUNT, 3)};
  l.locator = locate_text(4, 15, &Accounts::DESCRIPTION, 20);
  l.locator_may_leave_range = true;
  l.thinking = true;
  l.form = UPDACC;
  return l;
}

}  // namespace

void UPDACCSETUP(Session& s) {
  if (s.ACTION_CODE == 1) {
    std::string trans = s.ACC.TRANS;
    std::string type = s.ACC.TYPE;
    // The last account of the series in number order is the highest number below the next type.
    s.ACCOUNTS.clear(Clear::Highest);
    s.ACC.TYPE = type;
    s.ACCOUNTS.set_at(ACC_ACC_KEY);
    int16_t next = 1;
    if (!s.ACCOUNTS.bof()) {
      s.ACCOUNTS.previous();
      if (s.ACCOUNTS.error() == 0 && s.ACC.TYPE == type) next = s.ACC.ACCOUNT + 1;
    }
    // Past 999 the three-digit number cannot go on: the first gap of the series is used instead.
    if (next > kHighestNumber) next = lowest_free_number(s, type);
    s.ACCOUNTS.clear();
    s.ACC.ACCOUNT = next;
    s.ACC.TRANS = trans;
    s.ACC.TYPE = type;
  }
  set_type_list(s);
}

void UPDACC(Session& s) {
  static const FormSpec form = [] {
    FormSpec f;
    f.file = &Session::ACCOUNTS;
    f.frame = {.height = 14,
               .width = 56,
               .border = true,
               .texts = {{2, 18, "UPDATE ACCOUNT NUMBERS"},
                         {6, 6, "Account No.   :"},
                         {8, 6, "Description   :"},
                         {10, 6, "Type          :"},
                         {12, 6, "Tax Deductible:"}},
               .help = "UPDACC"};
    f.message_row = 3;
    f.message_col = 14;
    f.fields = {number_field("number", 6, 22, &Accounts::ACCOUNT, 3),
                text_field("description", 8, 22, &Accounts::DESCRIPTION, 20),
                text_field("type", 10, 22, &Accounts::TRANS_EXT, 10),
                text_field("tax", 12, 22, &Accounts::TAX_DED, 1)};
    f.fields[0].check = check_number;
    f.fields[2].check = check_type;
    f.on_open = [](Session& s, FormView&) { UPDACCSETUP(s); };
    f.derive = [](Session& s, FormView& v) { v.show(10, 34, format_text(s.ACC.ACCDESCR, 15)); };
    return f;
  }();
  run_form(s, form);
}

void ACCTRANSLK(Session& s) {
  static const ListSpec list = [] {
    ListSpec l;
    l.file = &Session::FILLIN2;
    l.key = &FL2_FILLCODE;
    l.range_len = 1;
    l.filter = [](Session& s) { return s.FL2.ANSWER1 == s.ACC.TYPE; };
    l.frame = {.height = 15,
               .width = 26,
               .border = true,
               .texts = {{2, 7, "ACCOUNT TYPES"}},
               .help = "ACCTYPE"};
    l.rows = 10;
    l.first_row = 4;
    l.columns = {text_col(6, &Fillin2::DESCRIPTION, 15)};
    l.enter_only_chooses = true;
    l.add_when_empty = false;
    return l;
  }();
  s.FILLIN2.clear();
  if (s.ACC.TRANS == "LOAN")
    s.FL2.CODE = "LTRANS";
  else
    s.FL2.CODE = s.ACC.TYPE == "E" ? "ETRANS" : "RTRANS";
  run_list(s, list);
}

void ACCLK(Session& s) {
  static const ListSpec list = [] {
    ListSpec l = account_list("Find Des.:", {{19, 4, "ENTER-Select"},
                                             {19, 22, "INS  -Add"},
                                             {20, 4, "DEL-Delete"},
                                             {20, 22, "ESC-Return"},
                                             {21, 4, "Ctrl_ENTER - Edit"}});
    l.del = DELACC;
    return l;
  }();
  run_list(s, list);
}

void ACCLKRECC(Session& s) {
  static const ListSpec list = [] {
    ListSpec l = account_list("Find Desc:", {{19, 4, "ENTER - Select"},
                                             {19, 20, "INS   - Add"},
                                             {20, 4, "ESC   - Return"},
                                             {20, 20, "Ctrl_ENTER - Edit"}});
    l.del_does_nothing = true;
    return l;
  }();
  s.TRA.TYPE = s.ACC.TYPE;
  run_list(s, list);
}
