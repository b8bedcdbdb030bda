// The record layouts of the six data files, their keys, and the description the record layer
// reads them through.
//
// One plain struct per file; each member is named exactly as its field (`EXP:AMOUNT` is
// Transact::AMOUNT). Text members hold the text right-trimmed ("" is blank) and at most the
// field's width in characters; date fields are int32_t day numbers (Date), SHORT fields int16_t,
// LONG fields int32_t, money fields Money (their capacity is the field's width in digits).
// EXP:CHECK is a LONG like BAN:CHECK, so a paid bill keeps its whole check number. The memos
// EXP:NOTES and TRA:NOTES (40 characters) are the last field of their layout and belong to no key.
//
// Files are numbered in opening order: 0 TRANSACT, 1 ACCOUNTS, 2 FILLINS, 3 BANKACC, 4 TRANSHLD,
// 5 FILLIN2. Each key constant (EXP_UNPAIDS for `EXP:UNPAIDS`) names its file and components.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/key.h"
#include "store/money.h"
#include "store/record.h"

struct Transact {  // TRANSACT.DAT, prefix EXP: bills ("E") and receipts ("R")
  std::string PO;
  int32_t SEQ_NO = 0;
  int32_t INV_NO = 0;
  std::string SUPPLIER;
  std::string SUPP_INV_NO;
  int32_t INV_DATE = 0;
  int32_t PAID_DATE = 0;
  Money AMOUNT;  // 7 digits
  int16_t ACCOUNT = 0;
  std::string BANK;
  int32_t STATEMENT = 0;
  std::string PMT_TYPE;
  int32_t CHECK = 0;
  std::string TRANS;
  std::string TYPE;
  std::string LEFTMARK;
  std::string RIGHTMARK;
  std::string NOTES;  // memo, outside every key
};

struct Accounts {  // ACCOUNTS.DAT, prefix ACC: the chart of account numbers
  int16_t ACCOUNT = 0;
  std::string DESCRIPTION;
  std::string ACCDESCR;
  std::string TAX_DED;
  std::string DBCR;
  std::string TRANS;
  std::string TRANS_EXT;
  Money MONTH_EXP;  // 9 digits
  Money YTD_EXP;    // 9 digits
  std::string TYPE;
  std::string LOAN_BANK;
};

struct Fillins {  // FILLINS.DAT, prefix FIL: banks, vendors, payment types, loans, SEQ, summaries
  std::string DESCRIPTION;
  std::string LONG_DESC;
  std::string ANSWERL;
  std::string ANSWER1;
  std::string CODE;
  std::string TRANS;
  int32_t SEQ_NO = 0;
  Money STARTBAL;   // 9 digits
  Money LOAN_AMT;   // 9 digits
  Money WITHDLS;    // 9 digits
  Money BALANCE;    // 9 digits
  Money DEPS;       // 9 digits
  Money LOAN_RATE;  // 5 digits: per cent with two decimals
  std::string LOAN_DESC;
  int16_t TERM = 0;
  int16_t LOAN_ACC = 0;
  Money MONTH_PMT;  // 7 digits
};

struct Bankacc {  // BANKACC.DAT, prefix BAN: bank book lines
  std::string BANK;
  int16_t NO_ITEMS = 0;
  int32_t DATE = 0;
  int32_t CHECK = 0;
  std::string TRANS;
  Money AMOUNT;   // 9 digits
  Money BALANCE;  // 11 digits
  std::string ACCOUNT;
  int32_t STATEMENT = 0;
  std::string TOWHOM;
  std::string REASON;
  std::string TYPE;
  int32_t SEQ_NO = 0;
  std::string RIGHTMARK;
  std::string LEFTMARK;
};

struct Transhld {  // TRANSHLD.DAT, prefix TRA: recurring bill and receipt templates
  std::string PO;
  int32_t INV_NO = 0;
  std::string SUPPLIER;
  std::string SUPP_INV_NO;
  int32_t INV_DATE = 0;
  Money AMOUNT;  // 7 digits
  int16_t ACCOUNT = 0;
  std::string POSTED;
  int16_t AGE = 0;
  std::string BANK;
  int32_t STATEMENT = 0;
  std::string PMT_TYPE;
  std::string TRANS;
  std::string TYPE;
  std::string LEFTMARK;
  std::string RIGHTMARK;
  std::string NOTES;  // memo, outside every key
};

struct Fillin2 {  // FILLIN2.DAT, prefix FL2: account types and bank types
  std::string DESCRIPTION;
  std::string ANSWERL;
  std::string ANSWER1;
  std::string CODE;
  std::string DBCR;
  std::string TRANS;
};

// How the record layer sees one layout. `get` and `set` reach the struct's members by field
// index; `set` returns false, changing nothing, when a number does not fit the member's type.
struct FileLayout {
  std::string_view name;    // "TRANSACT"; the file is name + ".DAT"
  std::string_view prefix;  // "EXP"
  int file;                 // opening order, 0..5
  std::vector<FieldInfo> fields;
  std::vector<const Key*> keys;
  int memo = -1;            // field index of the memo, -1 when the file has none
  FieldValue (*get)(const void* rec, int field);
  bool (*set)(void* rec, int field, const FieldValue& v);

  // The index of "EXP:AMOUNT" (or of "AMOUNT"); -1 when there is no such field.
  int field_index(std::string_view name) const;
};

template <class R> const FileLayout& layout_of();
template <> const FileLayout& layout_of<Transact>();
template <> const FileLayout& layout_of<Accounts>();
template <> const FileLayout& layout_of<Fillins>();
template <> const FileLayout& layout_of<Bankacc>();
template <> const FileLayout& layout_of<Transhld>();
template <> const FileLayout& layout_of<Fillin2>();
// The six layouts in opening order.
const std::vector<const FileLayout*>& all_layouts();

extern const Key EXP_SUPPLY_ACC, EXP_PDDT, EXP_SUPPLY_SUPPL, EXP_UNPAIDS, EXP_UNPAIDA, EXP_EXPMARK,
    EXP_INVDATE, EXP_SEQ, EXP_BANKTRANS;
extern const Key ACC_ACC_KEY, ACC_ACC_TRANS, ACC_ACCDES;
extern const Key FIL_FILLL, FIL_FILLCODE, FIL_FILTRANS;
extern const Key BAN_BANK_KEY, BAN_BANK_BAL, BAN_BANKMARK, BAN_STATEM;
extern const Key TRA_SUPPLY_SUPPL, TRA_EXPMARK;
extern const Key FL2_FILLCODE, FL2_FL2TRANS;

// The marks of a record selected for a batch operation: 17 left, 16 right (both sort before blank).
inline constexpr std::string_view kLeftMark = "\x11";
inline constexpr std::string_view kRightMark = "\x10";
