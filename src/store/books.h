// Books: the six data files of one directory over one Db, wired as the program uses them. Each
// file is a RecordFile named after its file, whose `rec` is that file's one shared record buffer.
// The Db is the first member, so it is made (and the directory locked) before the files and
// outlives them. The files start unopened; start-up opens them one by one in the order of `all`.
#pragma once

#include <filesystem>

#include "store/db.h"
#include "store/layouts.h"
#include "store/record_file.h"

class Books {
 public:
  // Takes the directory lock (StoreError when another copy of the program holds it).
  explicit Books(const std::filesystem::path& dir) : db(dir) {}
  Books(const Books&) = delete;
  Books& operator=(const Books&) = delete;

  Db db;
  RecordFile<Transact> TRANSACT{db};
  RecordFile<Accounts> ACCOUNTS{db};
  RecordFile<Fillins> FILLINS{db};
  RecordFile<Bankacc> BANKACC{db};
  RecordFile<Transhld> TRANSHLD{db};
  RecordFile<Fillin2> FILLIN2{db};

  // The files in the order start-up opens them.
  File* const all[6] = {&TRANSACT, &ACCOUNTS, &FILLINS, &BANKACC, &TRANSHLD, &FILLIN2};

  // Opens every file in that order, creating (and seeding) the missing ones, without the
  // notices and repairs of start-up. Returns nullptr, or the first file that failed (its error()
  // and error_text() say why; the files after it are left unopened).
  File* open_or_create_all() {
    for (File* f : all) {
      int e = f->open();
      if (e == store_error::kFileNotFound) e = f->create();
      if (e != 0) return f;
    }
    return nullptr;
  }
};
