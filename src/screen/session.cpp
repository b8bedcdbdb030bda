// The session's construction: the directory lock is taken here, the files open later.
#include "screen/session.h"

Session::Session(Screen& screen, const std::filesystem::path& d)
    : Books(d), scr(screen), dir(d), help_file(d / "TVHELP.HLP") {
  scr.set_help_file(help_file);
}
