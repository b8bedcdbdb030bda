// The one storage connection over the six data files of a directory, the directory lock, and
// the Transaction guard.
//
// A Db takes an exclusive lock on "TALLYVANE.LCK" in its directory for its whole life (flock,
// so the kernel drops it when a killed process goes: a stale lock never blocks the next start).
// The lock file also records whether the last run ended cleanly and which files it was writing;
// after an unclean end each of those files gets a full integrity check when it is opened
// (record_file.h). The SQLite connection itself is
// made by the first File that opens or creates its file, so the main database is always one of
// the six files; the others are ATTACHed under their file names and one transaction spans them.
// Every file runs a rollback journal (journal_mode=DELETE) with synchronous=EXTRA: FULL syncs
// the journal and the file, EXTRA also syncs the directory after the journal is deleted, so a
// power cut just after a commit cannot bring the journal back and undo it (about 0.1-0.5 ms more
// per commit).
//
// A Db must outlive the Files made on it (declare it first).
//
// FILLINS.DAT is page-encrypted. Its key is the setting TALLYVANE_FILLINS_KEY (a fixed
// 21-character text when unset), read once per run, passed on every attach, never shown.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// Thrown for what no caller can handle on the spot: the directory is in use by another copy,
// the lock file cannot be made, a transaction cannot begin or commit.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Db {
 public:
  // Takes the directory lock. Throws StoreError "DATA FILES IN USE BY ANOTHER COPY OF THE PROGRAM"
  // when another process (or another Db in this one) holds it, or when the lock file cannot be
  // opened.
  explicit Db(std::filesystem::path dir);
  // Closes the connection and records a clean end in the lock file.
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  const std::filesystem::path& dir() const;
  // True when the run before this one ended without closing its Db (crash, kill, power cut).
  bool previous_run_unclean() const;

  struct Impl;  // the connection, statement cache and transaction depth (db.cpp)
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A multi-record change that lands whole or not at all. Nests: an inner Transaction is a
// savepoint of the outer one. Rolls back in the destructor unless commit() was called, so an
// exception thrown in the middle leaves the files as they were. When the engine itself rolls the
// whole transaction back (disk full, I/O error), every later write in it is refused (94) and
// commit() throws, so nothing of the procedure lands half-way.
class Transaction {
 public:
  // Throws StoreError when no file of the Db is open yet, when the enclosing Transaction was
  // rolled back by the engine, or when the engine refuses to begin.
  explicit Transaction(Db& db);
  // Throws StoreError (after rolling back) when the engine cannot commit.
  void commit();
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Db& db_;
  int depth_;
  bool done_ = false;
};
