// Db: the directory lock with its clean-end marker, the lazily made connection and its
// statement cache; Transaction: nested savepoints over that connection.
//
// The lock file "TALLYVANE.LCK" holds "OPEN" while a Db lives, followed by the names of the
// files it has begun to write ("OPEN ACCOUNTS TRANSACT", made durable before the first write of
// each), and "CLEAN" after it closed. A Db that finds "OPEN" under a lock nobody holds knows the
// last run died, and each file that run was writing gets a full integrity check when it opens
// (the check that finds silently damaged keys; files only read are left alone). A file owed that
// check stays named in the marker until a run has checked it ("CLEAN ACCOUNTS" after a run that
// never opened it), so a run that dies or ends early does not let the check lapse.
#include "store/db.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "store/db_impl.h"

namespace {
// The FILLINS key when TALLYVANE_FILLINS_KEY is unset: 21 characters, fixed for all installations.
constexpr char kDefaultFillinsKey[] = "vQ7-tally#K2r!wane-9x";
static_assert(sizeof(kDefaultFillinsKey) - 1 == 21);

void write_marker(int fd, const char* text) {
  size_t n = std::strlen(text);
  // A marker that cannot be written only costs an extra integrity check next time.
  if (pwrite(fd, text, n, 0) == static_cast<ssize_t>(n)) {
    if (ftruncate(fd, static_cast<off_t>(n)) == 0) fdatasync(fd);
  }
}
}  // namespace

const std::string& fillins_key() {
  static const std::string key = [] {
    const char* env = std::getenv("TALLYVANE_FILLINS_KEY");
    return std::string(env && *env ? env : kDefaultFillinsKey);
  }();
  return key;
}

sqlite3_stmt* Db::Impl::prepare(const std::string& sql) {
  auto it = stmts.find(sql);
  if (it != stmts.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(conn, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  stmts.emplace(sql, s);
  return s;
}

void Db::Impl::drop_statements() {
  for (auto& [sql, s] : stmts) sqlite3_finalize(s);
  stmts.clear();
  epoch++;
}

int Db::Impl::exec(const std::string& sql) {
  return sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr);
}

void Db::Impl::note_write(std::string_view file) {
  if (written.count(std::string(file))) return;
  written.insert(std::string(file));
  write_marker(lock_fd, marker("OPEN", written).c_str());
}

std::string Db::Impl::marker(const char* word, const std::set<std::string>& files) {
  std::string m = word;
  for (const std::string& f : files) m += " " + f;
  return m;
}

std::string Db::Impl::errmsg() const { return conn ? sqlite3_errmsg(conn) : "no connection"; }

Db::Db(std::filesystem::path dir) : impl_(std::make_unique<Impl>()) {
  impl_->dir = std::filesystem::absolute(dir);
  auto lock = impl_->dir / "TALLYVANE.LCK";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    throw StoreError("CANNOT OPEN LOCK FILE " + lock.string() + ": " + std::strerror(errno));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw StoreError("DATA FILES IN USE BY ANOTHER COPY OF THE PROGRAM");
  }
  char buf[256] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  impl_->unclean = n >= 4 && std::memcmp(buf, "OPEN", 4) == 0;
  // The names after the first word: written by a run that died, or still owed their check.
  std::string text(buf, n > 0 ? n : 0);
  size_t first = text.find(' ');
  std::string names = first == std::string::npos ? "" : text.substr(first + 1);
  for (size_t i = 0; i < names.size();) {
    size_t j = names.find(' ', i);
    if (j == std::string::npos) j = names.size();
    if (j > i) impl_->written_before.insert(names.substr(i, j - i));
    i = j + 1;
  }
  impl_->lock_fd = fd;
  impl_->written = impl_->written_before;
  write_marker(fd, impl_->marker("OPEN", impl_->written).c_str());
}

Db::~Db() {
  impl_->drop_statements();
  if (impl_->conn) sqlite3_close_v2(impl_->conn);
  write_marker(impl_->lock_fd, impl_->marker("CLEAN", impl_->written_before).c_str());
  // Closing the descriptor releases the lock.
  ::close(impl_->lock_fd);
}

const std::filesystem::path& Db::dir() const { return impl_->dir; }
bool Db::previous_run_unclean() const { return impl_->unclean; }

Transaction::Transaction(Db& db) : db_(db), depth_(db.impl().depth + 1) {
  Db::Impl& d = db_.impl();
  if (!d.conn) throw StoreError("NO DATA FILE IS OPEN");
  // A savepoint here would open a fresh transaction whose commit lands on its own.
  if (d.depth > 0 && sqlite3_get_autocommit(d.conn))
    throw StoreError("CANNOT BEGIN TRANSACTION: THE ENCLOSING ONE WAS ROLLED BACK");
  if (d.exec("SAVEPOINT tv" + std::to_string(depth_)) != SQLITE_OK)
    throw StoreError("CANNOT BEGIN TRANSACTION: " + d.errmsg());
  d.depth = depth_;
}

void Transaction::commit() {
  if (done_) return;
  Db::Impl& d = db_.impl();
  if (d.exec("RELEASE tv" + std::to_string(depth_)) != SQLITE_OK) {
    std::string msg = d.errmsg();
    d.exec("ROLLBACK TO tv" + std::to_string(depth_));
    d.exec("RELEASE tv" + std::to_string(depth_));
    d.depth = depth_ - 1;
    d.generation++;
    done_ = true;
    throw StoreError("CANNOT COMMIT: " + msg);
  }
  d.depth = depth_ - 1;
  done_ = true;
}

Transaction::~Transaction() {
  if (done_) return;
  Db::Impl& d = db_.impl();
  // The engine may already have rolled the whole transaction back (disk full); then these fail
  // harmlessly.
  d.exec("ROLLBACK TO tv" + std::to_string(depth_));
  d.exec("RELEASE tv" + std::to_string(depth_));
  d.depth = depth_ - 1;
  d.generation++;
}
