// The due-template posting run at each start of the main menu. Until recurring templates exist
// there is nothing that can fall due, so it posts nothing.
#include "recurring/checkreocc.h"

#include "screen/session.h"

void CHECKREOCC(Session&) {}
