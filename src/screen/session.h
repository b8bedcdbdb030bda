// Session: the program's one state object. It is the Books (the connection over the six data
// files with their shared record buffers (reachable by field prefix: s.EXP, s.ACC, s.FIL, s.BAN, s.TRA,
// s.FL2)), and holds the screen every procedure draws on, the injectable clock, and the program-wide
// variables that keep their values between procedure calls. There are no C++ globals: every
// procedure takes a Session&.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "screen/screen.h"
#include "store/date.h"
#include "store/books.h"
#include "store/layouts.h"
#include "store/money.h"
#include "store/record_file.h"

struct Session : Books {
  // Takes the data directory's lock (a second copy of the program is refused with StoreError);
  // the files themselves are opened by start-up, one by one.
  Session(Screen& screen, const std::filesystem::path& dir);

  Screen& scr;
  std::filesystem::path dir;
  std::filesystem::path help_file;  // "TVHELP.HLP" in the data directory
  std::function<Date()> today = system_today;

  Transact& EXP = TRANSACT.rec;
  Accounts& ACC = ACCOUNTS.rec;
  Fillins& FIL = FILLINS.rec;
  Bankacc& BAN = BANKACC.rec;
  Transhld& TRA = TRANSHLD.rec;
  Fillin2& FL2 = FILLIN2.rec;

  // Requests to forms and look-ups: 1 add, 2 change, 3 delete, 4 select; 0 = done.
  int16_t ACTION_CODE = 0;
  std::string MESSAGE_LINE;
  std::string INSERT_SWITCH = "ON";
  std::string DELETE_SWITCH = "ON";
  std::string AUTO_ADD_SWITCH = "ON";
  uint8_t UPDATE_ROUTE = 0;
  std::string READY_FLAG;
  std::string DONE_FLAG;
  std::string QUIT_FLAG;

  // Bank, dates and batch handed between check writing, deposits, the bank book and the period.
  std::string CURRENT_BANK;
  Date START_DATE = 0;
  Date END_DATE = 0;
  int32_t SEQUENCE_NO = 0;
  Date STATEMENT_DATE = 0;

  // Marking bills for one check.
  int16_t MARKED_COUNT = 0;
  std::string MARKED_VENDOR;

  // Deleting an account: the form keeps its answers between uses.
  std::string DEL_SERIES;
  int16_t DEL_FROM_ACCOUNT = 0;
  int16_t DEL_TO_ACCOUNT = 0;

};
