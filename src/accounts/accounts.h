// The chart of accounts: the expense ("E") and receipt ("R") account series, their types from
// FILLIN2, the account list and look-up, the account form, numbering, and deleting an account
// after moving its bills or receipts to another account.
#pragma once

struct Session;

// The account list of the series in ACC:TYPE. With ACTION_CODE 4 a look-up: it opens at the
// account in the ACCOUNTS buffer; Enter returns 0 with the chosen account in the buffer, Esc
// returns ACTION_CODE unchanged. Otherwise a list for upkeep (Ins adds, Enter/Ctrl-Enter change,
// Del deletes through DELACC).
void ACCLK(Session& s);
// The same list for the recurring forms and DELACC: no Del, its own legends.
void ACCLKRECC(Session& s);
// The account form: ACTION_CODE 1 (add, a cleared buffer with ACC:TYPE set) or 2 (change). A
// number outside 1 to 999 or already used in the series is refused with a beep and a message.
void UPDACC(Session& s);
// For an add (ACTION_CODE 1): clears the buffer, keeping ACC:TYPE and ACC:TRANS, and proposes in
// ACC:ACCOUNT the highest number of the series plus one; once 999 is taken, the lowest number of
// 1 to 999 that no account of the series has, and 0 when every one is taken (the form refuses 0,
// so a full series takes no new account). Always sets FL2:CODE for the type look-up.
void UPDACCSETUP(Session& s);
// The account-type look-up for the account in the buffer.
void ACCTRANSLK(Session& s);
// Deleting an account. The form (ACTION_CODE 3 from ACCLK) collects DEL_SERIES,
// DEL_FROM_ACCOUNT and DEL_TO_ACCOUNT, keeping them between uses; it returns ACTION_CODE 0 when
// the work was done, else the code it was called with. The two numbers must be different
// existing accounts of the series.
void DELACC(Session& s);
// The work, in one transaction: every bill or receipt of DEL_SERIES charged to DEL_FROM_ACCOUNT
// is charged to DEL_TO_ACCOUNT, the old account is deleted, and DONE_FLAG becomes "Y". The
// TRANSACT buffer and its current record are kept (a bill form may be open underneath). With
// the same number twice it does nothing (DONE_FLAG unchanged); a store error throws FatalError
// after rolling back.
void PROCDELACC(Session& s);
