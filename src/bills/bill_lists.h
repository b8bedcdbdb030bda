// The bill lists besides the unpaid bills: every bill by vendor (MAT) and by account
// (MATACCORD), the bills of one account paid within the financial period with their count and
// total (EACCTS), and the bills one check paid (VIEWCHK). Each is a list of the list engine over
// one key of TRANSACT confined to the bills (EXP:TYPE "E"), and each adds, changes, shows and
// deletes bills through the bill form AUIMAT, so a paid bill is never altered from any of them.
// F2 (the printed reports) changes nothing yet.
#pragma once

struct Session;

// "All bills", by vendor (EXP:SUPPLY_SUPPL), with the "Find to Vendor" locator. Sets EXP:TYPE and
// ACC:TYPE to "E". F4 opens MATACCORD on the selected bill. An empty list opens the bill form at
// once and returns when it is left unstored.
void MAT(Session& s);
// The same bills by account (EXP:SUPPLY_ACC), with the "Find Account" locator of up to 3 digits;
// it never shows a receipt. F4 opens the expense account list ACCLK for upkeep.
void MATACCORD(Session& s);
// The bills of the account in EXP:TYPE / EXP:ACCOUNT paid from START_DATE to END_DATE (both
// included), with their count and total kept through adds, changes and deletes. An empty list
// returns at once.
void EACCTS(Session& s);
// The check in the BANKACC buffer (header shown once) and the bills of its batch number
// BAN:SEQ_NO. Every bill listed is paid, so the bill form only shows them; a check that paid no
// bill opens a bill form that cannot be stored, and leaving it leaves the list.
void VIEWCHK(Session& s);
