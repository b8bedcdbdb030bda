// Name pools for generated books: vendors, payers and account descriptions.
//
// Every list is built from fixed word tables and the caller's Rng, so one seed gives the same
// names. Each name fits its field: a vendor abbreviation 10 characters and unique (it is the
// vendor's identity in FILLINS), a full name 40, a payer 15, an account description 20 and
// unique within its series. Abbreviations are upper case letters and digits only, so they never
// collide with the mixed-case names of banks, loans and the summary records.
#pragma once

#include <string>
#include <vector>

#include "gen/rng.h"

namespace gen {

struct VendorName {
  std::string abbreviation;  // FIL:ANSWERL, what a bill stores in EXP:SUPPLIER
  std::string full_name;     // FIL:LONG_DESC, the payee of checks
};

std::vector<VendorName> make_vendor_names(Rng& rng, int count);
std::vector<std::string> make_payer_names(Rng& rng, int count);
// Descriptions of expense accounts (bills) and receipt accounts, in a stable order.
std::vector<std::string> expense_account_names(int count);
std::vector<std::string> receipt_account_names(int count);
// Short memos for EXP:NOTES / TRA:NOTES (at most 40 characters).
const std::vector<std::string>& bill_notes();
const std::vector<std::string>& receipt_notes();
// Notes written on checks (BAN:REASON, at most 30 characters).
const std::vector<std::string>& check_reasons();

}  // namespace gen
