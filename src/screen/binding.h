// Declaration helpers shared by the list and form engines: the record buffer of a record type
// (buffer<Transact>(s) is s.EXP), a reference to one of the session's files that a constant spec
// can hold (FileRef), and Frame, the window a list or form opens with its fixed texts and help.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/session.h"

template <class R> R& buffer(Session& s);
template <> inline Transact& buffer<Transact>(Session& s) { return s.EXP; }
template <> inline Accounts& buffer<Accounts>(Session& s) { return s.ACC; }
template <> inline Fillins& buffer<Fillins>(Session& s) { return s.FIL; }
template <> inline Bankacc& buffer<Bankacc>(Session& s) { return s.BAN; }
template <> inline Transhld& buffer<Transhld>(Session& s) { return s.TRA; }
template <> inline Fillin2& buffer<Fillin2>(Session& s) { return s.FL2; }

template <class R> RecordFile<R>& file_of(Session& s);
template <> inline RecordFile<Transact>& file_of<Transact>(Session& s) { return s.TRANSACT; }
template <> inline RecordFile<Accounts>& file_of<Accounts>(Session& s) { return s.ACCOUNTS; }
template <> inline RecordFile<Fillins>& file_of<Fillins>(Session& s) { return s.FILLINS; }
template <> inline RecordFile<Bankacc>& file_of<Bankacc>(Session& s) { return s.BANKACC; }
template <> inline RecordFile<Transhld>& file_of<Transhld>(Session& s) { return s.TRANSHLD; }
template <> inline RecordFile<Fillin2>& file_of<Fillin2>(Session& s) { return s.FILLIN2; }

// One of the session's six files, named by its member: FileRef{&Session::FILLINS} (the files are
// members of Books, which a Session is).
class FileRef {
 public:
  FileRef() = default;
  template <class R>
  FileRef(RecordFile<R> Books::*m) : get_([m](Session& s) -> File& { return s.*m; }) {}
  File& operator()(Session& s) const { return get_(s); }

 private:
  std::function<File&(Session&)> get_;
};

// A fixed text of a screen, at a line and column of its window.
struct ScreenText {
  int row = 1, col = 1;
  std::string text;
};

// The window a list or form opens: its size (lines x columns; 25 x 80 is the whole screen),
// whether it has a double-line border, its fixed texts and its help name. Windows smaller than
// the screen are centred.
struct Frame {
  int height = 25, width = 80;
  bool border = true;
  std::vector<ScreenText> texts;
  std::string help;
};
