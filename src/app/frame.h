// The program's frame: start-up, opening the data files, the main menu and quitting.
//
// TVMAIN is the program entry over a ready Session: it runs the title screen, which opens the six
// data files once (G_OPENFILES) and then waits: Esc ends the program, any other key starts the
// main menu FMM, which runs CHECKREOCC once and then cycles until "QUIT".
#pragma once

struct Session;

// Returns the program's exit status: 0 after "QUIT" or Esc on the title, 1 when the user quit
// at a data-file halt.
int TVMAIN(Session& s);
// False when the data files could not be opened and the user quit at the halt.
bool title_screen(Session& s);
// Opens TRANSACT, ACCOUNTS, FILLINS, BANKACC, TRANSHLD and FILLIN2 in that order: a missing file
// is created (and seeded), damaged keys are rebuilt with a notice on line 25, any other failure
// halts with "NAME: " and the error text until the user quits. False when the user quit.
bool G_OPENFILES(Session& s);
void FMM(Session& s);
void QUIT(Session& s);
void BNKREPORTS(Session& s);
