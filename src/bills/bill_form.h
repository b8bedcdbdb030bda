// The bill form AUIMAT: one bill (a TRANSACT record with EXP:TYPE "E") added, changed, shown or
// deleted, and the account-description read the bill screens share.
//
// A bill is unpaid while EXP:SEQ_NO is 0 and paid (posted) once a check gave it a batch number;
// the form shows a paid bill but never stores or deletes it. The vendor field cannot be left
// blank (it opens the vendor look-up) and the account must be an existing expense account (an
// unknown number opens the account look-up); EXP:TRANS follows the account's ACC:TRANS each time
// the account is confirmed. EXP:NOTES (40 characters) is edited as two lines of 20.
#pragma once

#include <cstdint>
#include <string>

struct Session;

// The form contract: ACTION_CODE 1 (a cleared TRANSACT buffer with EXP:TYPE "E" and the caller's
// range values), 2 or 3 (the bill read into the buffer). Returns ACTION_CODE 0 when the bill was
// stored or deleted; any other value when the form was left. A store the record layer refuses
// throws FatalError with the error text.
void AUIMAT(Session& s);

// The description of account (type, number), read into the ACCOUNTS buffer; blank when there is
// no such account (the buffer then keeps the type and number asked for).
std::string account_description(Session& s, const std::string& type, int16_t account);
