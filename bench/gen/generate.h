// The data-set generator: writes a consistent, realistic book of about n transactions.
//
// generate_book fills an empty directory with the six data files, created and seeded by the
// record layer and then written through it (RecordFile add, one Transaction around everything):
// ~250 accounts in both series (incl. the repayment accounts of the loans), ~500 vendors, a few
// payment types, three banks, three posted loans, recurring templates, and bills and receipts
// over the five years that end on book_end_date(). The book is what the program itself would
// have left after five years of use:
//   - every check and deposit is one batch: its settled TRANSACT records and its one BANKACC line
//     share a batch number (EXP:SEQ_NO = BAN:SEQ_NO), numbers rise with the batch date, and the
//     SEQ record's FIL:SEQ_NO is the last number handed out;
//   - checks are negative, deposits positive; BAN:BALANCE runs in BAN:BANK_KEY order per bank and
//     each bank's FIL:BALANCE is the balance of its last line;
//   - lines are cleared on month-end statements (BAN:STATEMENT, repeated in EXP:STATEMENT of
//     their records) up to the last month end before the end date; later lines and a few
//     uncashed checks are outstanding;
//   - about 10% of bills are unpaid and of receipts undeposited (PAID_DATE 0, no bank, batch or
//     check); "Out Bills" / "Out Recept" hold their totals; loan balances are the amount loaned
//     less the repayments settled; no record is marked;
//   - every amount fits its field, and open totals and balances stay within DECIMAL(9,2).
// The same (n, seed) always gives the same book; the real clock is never read.
#pragma once

#include <cstdint>
#include <filesystem>

#include "store/date.h"

namespace gen {

struct BookStats {
  int64_t transactions = 0;  // TRANSACT records
  int64_t bills = 0, receipts = 0, open_bills = 0, open_receipts = 0;
  int64_t bank_lines = 0;    // BANKACC records = batches
  int64_t accounts = 0, vendors = 0, templates = 0, loans = 0, statements = 0;
  double plan_seconds = 0;   // building the book in memory
  double write_seconds = 0;  // writing it through the record layer, commit included
};

// Raised whenever a change makes the same (n, seed) give another book, so cached books made by
// an older generator are made again.
constexpr int kGeneratorVersion = 2;

// The last day of every generated book (a fixed date, not today).
Date book_end_date();

// Writes the book into dir (created when missing). Throws std::runtime_error when dir already
// holds any of the six data files (nothing is touched then), when n < 1, or when the record
// layer refuses a record (its error text and the field are in the message; the transaction is
// rolled back, so the files hold only the seeded records).
BookStats generate_book(const std::filesystem::path& dir, int64_t n, uint64_t seed);

}  // namespace gen
