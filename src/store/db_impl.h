// Inside of Db, shared by db.cpp and record_file.cpp only: the SQLite connection, the cache of
// prepared statements, the transaction depth and the write generation.
//
// The connection is made lazily by the first file opened or created, which becomes the "main"
// schema; later files are ATTACHed under their own names. Statements are prepared once and kept
// until a schema change (attach, detach, rebuild) drops the cache. `generation` grows on every
// write and every rollback, so a File knows when a row it read ahead may have changed.
#pragma once

// The FILLINS key is set through the codec API, declared only with SQLITE_HAS_CODEC.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/db.h"
#include "store/record_file.h"

struct Db::Impl {
  std::filesystem::path dir;
  int lock_fd = -1;
  bool unclean = false;
  // Files owed a full integrity check: those an unclean run had begun to write, until a run
  // checks (or rebuilds) them; a run that ends before that hands them on in its marker.
  std::set<std::string> written_before;
  std::set<std::string> written;  // files this run has written (or still owes), as the marker says
  // Records in the lock file, durably and before the first write of `file` in this run, that
  // the file is being written; a crash then has that file checked at the next start.
  void note_write(std::string_view file);
  // The lock file's text: `word` ("OPEN", "CLEAN") followed by the file names.
  static std::string marker(const char* word, const std::set<std::string>& files);
  sqlite3* conn = nullptr;
  std::string main_file;  // the file name whose schema is "main"
  int depth = 0;          // open Transaction guards
  uint64_t generation = 0;
  uint64_t epoch = 1;  // grows when the statement cache is dropped
  std::unordered_map<std::string, sqlite3_stmt*> stmts;
  std::vector<File::State*> open_files;  // every file attached to the connection, main included

  // A cached statement for `sql`, reset and unbound; nullptr (message in errmsg()) on failure.
  sqlite3_stmt* prepare(const std::string& sql);
  void drop_statements();
  // Runs SQL without parameters (pragmas, schema statements); returns the SQLite result code.
  int exec(const std::string& sql);
  std::string errmsg() const;
};

// The key for FILLINS.DAT: TALLYVANE_FILLINS_KEY, or the built-in text; read once per run.
const std::string& fillins_key();

// Resets a cached statement when the operation using it ends, however it ends.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* s) : s_(s) {}
  ~StmtUse() {
    if (s_) { sqlite3_reset(s_); sqlite3_clear_bindings(s_); }
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* s_;
};
