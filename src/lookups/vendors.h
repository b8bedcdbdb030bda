// Vendors: the short list that lets a bill name its vendor by an abbreviation and a check be made
// out to the vendor's full name. A vendor is a FILLINS record with FIL:CODE "SUPPL",
// FIL:DESCRIPTION "SUPPLIER", the abbreviation in FIL:ANSWERL (never blank) and the full name in
// FIL:LONG_DESC (may be blank); every other field stays blank or 0. Abbreviations need not be
// unique. A bill keeps its vendor as text, so nothing here ever touches a bill. The abbreviation
// "MISC" means "no vendor from the list" to the bill form.
#pragma once

struct Session;

// The vendor look-up of the bill form. When EXP:SUPPLIER is not blank it returns at once, showing
// nothing and leaving ACTION_CODE as it was. Otherwise the vendor list: with ACTION_CODE 4, Enter
// returns 0 with the chosen vendor in the FILLINS buffer and Esc returns 4; Ins adds, Enter (in
// browse mode) and Ctrl-Enter change, Del deletes through AUISUPPLIERS. An empty list opens the
// vendor form at once; leaving that form unstored leaves the list. The list opens at the vendor
// in the FILLINS buffer; with no record, or a record of another kind, at the first vendor.
void SUPPLK(Session& s);
// The same look-up for the recurring-bill form, testing TRA:SUPPLIER instead.
void SUPPLKRECC(Session& s);
// The vendor form: ACTION_CODE 1, 2 or 3 with the FILLINS buffer prepared by the list; 0 on
// return when the vendor was stored or deleted. A blank abbreviation is refused with a beep.
// There is no pause prompt: completing the full name stores the vendor.
void AUISUPPLIERS(Session& s);
