// The main menu and the reports menu, declared on the menu engine.
#include "app/frame.h"

#include "bills/bill_lists.h"
#include "recurring/checkreocc.h"
#include "screen/menu.h"
#include "screen/session.h"

// Choosing QUIT only sets this flag; FMM's done test reads QUIT_FLAG == "Y", and since its menu
// sets esc_leaves to false, this item is the way the main menu is declared to end.
void QUIT(Session& s) { s.QUIT_FLAG = "Y"; }

// The spec is a function-local static, built on the first call and shared by every later one.
// on_open hands CHECKREOCC to the menu engine. The items run MAT, BNKREPORTS or QUIT.
void FMM(Session& s) {
  // Items whose screens are not built yet have no procedure and return at once.
  static const MenuSpec menu = {
      .frame =
          {
              .height = 25,
              .width = 80,
              .border = true,
              .texts =
                  {
                      {3, 30, "Korvel   Tallyvane"},
                      {6, 21, "BILLS"},
                      {6, 51, "RECEIPTS"},
                      {13, 17, "BANK ACCOUNTS"},
                      {13, 45, "ACCOUNT SUMMARIES"},
                      {21, 49, "F1 - Find Help"},
                      {22, 45, "Any time ...  Any place!"},
                  },
              .help = "MAINHLP",
          },
      .items =
          {
              {7, 13, "All bills", MAT},
              {7, 43, "All Receipts", nullptr},
              {8, 13, "Unpaid Bills", nullptr},
              {8, 43, "Undeposited Receipts", nullptr},
              {9, 13, "Create reoccurring bills", nullptr},
              {9, 43, "Create reoccurring receipts", nullptr},
              {14, 13, "View bank accounts", nullptr},
              {14, 43, "View Financial Period", nullptr},
              {15, 13, "Balance bank accounts", nullptr},
              {15, 43, "Balance sheet", nullptr},
              {16, 13, "All accounts summary", nullptr},
              {17, 13, "Reports", BNKREPORTS},
              {18, 13, "Loans", nullptr},
              {22, 18, "QUIT", QUIT},
          },
      .esc_leaves = false,
      .on_open = CHECKREOCC,
      .done = [](Session& s) { return s.QUIT_FLAG == "Y"; },
  };
  // This must be reset before each run: a "Y" left by an earlier QUIT would already satisfy the
  // done test, so a second call of FMM could end its menu before any choice is made.
  s.QUIT_FLAG = "N";
  run_menu(s, menu);
}

// Unlike FMM, this menu sets no done test, on_open or esc_leaves, so those keep the MenuSpec
// defaults. Its frame shows "ESC - Return" as the way back to the main menu.
void BNKREPORTS(Session& s) {
  // Two columns, the highlight moving across them in item order. The reports themselves come
  // later; choosing one returns at once.
  static const MenuSpec menu = {
      .frame =
          {
              .height = 18,
              .width = 78,
              .border = true,
              .texts =
                  {
                      {2, 36, "REPORTS"},
                      {4, 4, "TRANSACTION REPORTS"},
                      {4, 42, "FINANCIAL ANALYSIS"},
                      {12, 4, "ACCOUNT LISTINGS"},
                      {16, 33, "ESC - Return"},
                  },
              .help = "REPORTS",
          },
      .items =
          {
              {5, 6, "Update hard copy registers", nullptr},
              {5, 44, "Profit & Loss statement", nullptr},
              {6, 6, "Purchases", nullptr},
              {6, 44, "Balance sheet", nullptr},
              {7, 6, "Receipts", nullptr},
              {7, 44, "Cash flow", nullptr},
              {8, 6, "Outstanding receipts & purchases", nullptr},
              {8, 44, "Account Balances", nullptr},
              {9, 44, "Bank statement", nullptr},
              {10, 44, "Financial period", nullptr},
              {13, 6, "Account number list", nullptr},
              {14, 6, "Bank book listing", nullptr},
          },
  };
  // All twelve items here have no procedure, so no choice changes the books or the Session.
  run_menu(s, menu);
}
