// Posting the recurring bills and receipts that have fallen due, once per start of the main menu.
#pragma once

struct Session;

void CHECKREOCC(Session& s);
