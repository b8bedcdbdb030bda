// File: the keyed record layer over one table of the Db's connection (see record_file.h for the
// contracts and the representation).
//
// Every movement is served from rows read ahead in one batch: first "same key value, pointer
// beyond p", then, while the batch is not full, "first j components equal and component j
// beyond" for j from the last component to the first (each an index seek; the engine's own
// row-value range would seek to the value and then scan every record equal to it). Every query
// names its index, so the plan never depends on statistics. The rows read ahead are kept with the
// write generation they were read at: any write anywhere, or a rollback, discards them, so a walk
// that rewrites what it walks always reads current records; an undisturbed walk doubles its batch
// (up to 256). eof()/bof() fill the batch that the following next()/previous() takes from.
//
// Damaged keys are detected at open in two ways: cheaply every time, by comparing the index
// definitions in the file's schema with the layout's keys (a missing or altered index); and,
// when the lock file says a run died while writing this file and no run has checked it since
// (or the file was left with a journal to roll back), by PRAGMA integrity_check of the file, which also finds index rows
// that no longer match their records. build() drops and recreates the indexes; when that fails
// (a wrecked index page) it copies the records into a fresh file that takes the old one's place.
#include "store/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <stdexcept>

#include "store/db_impl.h"

namespace fs = std::filesystem;
using namespace store_error;

namespace {

std::string qid(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Quoted, since field names such as CHECK are words of the query language.
std::string column(const FieldInfo& f) {
  std::string_view n = f.name;
  return "\"" + std::string(n.substr(n.find(':') + 1)) + "\"";
}

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
int char_count(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string padded(const std::string& s, int width) {
  int n = char_count(s);
  return n >= width ? s : s + std::string(width - n, ' ');
}

std::string trimmed(const char* p, int len) {
  while (len > 0 && p[len - 1] == ' ') --len;
  return std::string(p, len);
}

// Storable text: well-formed UTF-8, no control characters except the two marks.
bool storable_text(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = s[i];
    if (c < 0x80) {
      if ((c < 0x20 && c != 0x10 && c != 0x11) || c == 0x7f) return false;
      ++i;
      continue;
    }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4 || i + len > s.size()) return false;
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    // The second byte also rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char c1 = s[i + 1];
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) ||
        (c == 0xF4 && c1 > 0x8F))
      return false;
    i += len;
  }
  return true;
}

std::string uri_of(const fs::path& p, bool create) {
  std::string out = "file:";
  for (unsigned char c : p.string()) {
    if (isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out + (create ? "?mode=rwc" : "?mode=rw");
}

// The table as it is created; `schema` empty gives the text the engine keeps in its schema.
std::string table_sql(const FileLayout& L, const std::string& schema) {
  std::string s = "CREATE TABLE " + (schema.empty() ? "" : qid(schema) + ".") + qid(L.name) +
                  "(PTR INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const FieldInfo& f : L.fields)
    s += "," + column(f) + (f.kind == FieldKind::Text ? " TEXT NOT NULL" : " INTEGER NOT NULL");
  return s + ")";
}

std::string index_name(const Key& k) {
  std::string n(k.name);
  n[n.find(':')] = '_';
  return n;
}

// A unique key's index holds only its components (the engine appends the pointer anyway); the
// others end with PTR so equal values come in entry order and a seek can include it.
std::string index_sql(const FileLayout& L, const Key& k, const std::string& schema) {
  std::string s = std::string(k.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                  (schema.empty() ? "" : qid(schema) + ".") + qid(index_name(k)) + " ON " +
                  qid(L.name) + "(";
  for (size_t i = 0; i < k.fields.size(); ++i) s += (i ? "," : "") + column(L.fields[k.fields[i]]);
  return s + (k.unique ? ")" : ",PTR)");
}

}  // namespace

struct File::State {
  Db& db;
  const FileLayout& L;
  void* buf;
  bool open = false;
  std::string schema;
  std::string tbl;  // "schema"."NAME"
  std::string select_all;
  int err = 0;
  std::string err_text;
  int64_t last = 0;

  const Key* order = nullptr;
  enum class Pos { Start, BeforeFirst, AfterLast, At, On } pos = Pos::Start;
  std::vector<FieldValue> pv;
  int64_t plo = 0, phi = 0;
  bool at_pointer = false;  // At came from set_at(key, pointer)

  struct Row {
    int64_t ptr = 0;
    std::vector<FieldValue> v;
  };
  // Records a next() (fwd) or previous() (back) would read, in that order, from the position.
  // `done` says the query found fewer than it asked for, so nothing lies beyond `rows`.
  struct Ahead {
    bool valid = false;
    uint64_t gen = 0;
    bool done = false;
    std::deque<Row> rows;
    int batch = 2;
  } fwd, back;

  // Statement texts and handles per (key, query shape), so a movement builds no SQL.
  struct Cached {
    std::string sql;
    sqlite3_stmt* s = nullptr;
    uint64_t epoch = 0;
  };
  std::map<std::pair<const Key*, int>, Cached> cached;
  std::string insert_sql, update_sql;

  State(Db& d, const FileLayout& l, void* b) : db(d), L(l), buf(b) {}
  Db::Impl& d() { return db.impl(); }

  void ok() { err = 0; err_text.clear(); }
  int fail(int n, const std::string& extra = "") {
    err = n;
    err_text = text(n);
    if (n == kValueTooWide) err_text += " " + extra;
    else if (!extra.empty()) err_text += ": " + extra;
    return n;
  }
  int engine_fail(int rc) {
    switch (rc & 0xff) {
      case SQLITE_CONSTRAINT: return fail(kDuplicateKey);
      case SQLITE_BUSY: case SQLITE_LOCKED: return fail(kBusy);
      case SQLITE_NOTADB: return fail(kNotADataFile);
      case SQLITE_PERM: case SQLITE_READONLY: case SQLITE_AUTH: return fail(kAccessDenied);
      default: return fail(kDiskError, d().errmsg());
    }
  }
  bool need_open() {
    if (open) return true;
    fail(kNotOpen);
    return false;
  }
  // A new position: what was read ahead no longer follows it; the first refill after it is a
  // list page's worth.
  void moved() {
    fwd.valid = back.valid = false;
    fwd.batch = back.batch = 14;
  }

  sqlite3_stmt* stmt(const std::string& sql) {
    sqlite3_stmt* s = d().prepare(sql);
    if (!s) fail(kDiskError, d().errmsg());
    return s;
  }
  // The statement of one query shape, its text built on first use.
  template <class Build>
  sqlite3_stmt* shaped(const Key* k, int shape, Build build) {
    Cached& c = cached[{k, shape}];
    if (c.sql.empty()) c.sql = build();
    if (!c.s || c.epoch != d().epoch) {
      c.s = stmt(c.sql);
      c.epoch = d().epoch;
    }
    return c.s;
  }
  void bind(sqlite3_stmt* s, int i, const FieldValue& v, const FieldInfo& f) {
    if (auto* t = std::get_if<std::string>(&v)) {
      std::string p = f.kind == FieldKind::Text ? padded(*t, f.width) : *t;
      sqlite3_bind_text(s, i, p.data(), static_cast<int>(p.size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(s, i, std::get<int64_t>(v));
    }
  }
  // Binds the key's components from values `v` starting at parameter `i`; returns the next one.
  int bind_key(sqlite3_stmt* s, int i, const Key& k, const std::vector<FieldValue>& v) {
    for (size_t j = 0; j < k.fields.size(); ++j) bind(s, i++, v[j], L.fields[k.fields[j]]);
    return i;
  }
  void read_row(sqlite3_stmt* s, int64_t& ptr, std::vector<FieldValue>& row) {
    ptr = sqlite3_column_int64(s, 0);
    row.resize(L.fields.size());
    for (size_t i = 0; i < L.fields.size(); ++i) {
      int c = static_cast<int>(i) + 1;
      if (L.fields[i].kind == FieldKind::Text)
        row[i] = trimmed(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
      else
        row[i] = static_cast<int64_t>(sqlite3_column_int64(s, c));
    }
  }
  void load(const std::vector<FieldValue>& row, int64_t ptr) {
    for (size_t i = 0; i < row.size(); ++i) L.set(buf, static_cast<int>(i), row[i]);
    last = ptr;
  }
  std::vector<FieldValue> key_of(const Key& k, const std::vector<FieldValue>& row) const {
    std::vector<FieldValue> v;
    for (int f : k.fields) v.push_back(row[f]);
    return v;
  }
  std::vector<FieldValue> buffer_key(const Key& k) const {
    std::vector<FieldValue> v;
    for (int f : k.fields) v.push_back(L.get(buf, f));
    return v;
  }
  std::string cols(const Key& k, bool desc) const {
    std::string s;
    for (int f : k.fields) s += column(L.fields[f]) + (desc ? " DESC," : ",");
    return s + (desc ? "PTR DESC" : "PTR");
  }
  std::string eq(const Key& k) const {
    std::string s;
    for (size_t j = 0; j < k.fields.size(); ++j) s += (j ? " AND " : "") + column(L.fields[k.fields[j]]) + "=?";
    return s;
  }

  // Runs a one-row query already bound; true with the row when there is one.
  bool step_row(sqlite3_stmt* s, int64_t& ptr, std::vector<FieldValue>& row, int& rc) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      read_row(s, ptr, row);
      rc = SQLITE_OK;
      return true;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return false;
  }
  // Appends the rows of a bound query (its last parameter, the limit, is bound here) to `a`;
  // returns how many, or -1 on an engine failure (error set).
  int fill(sqlite3_stmt* s, int limit_param, int limit, Ahead& a) {
    StmtUse use(s);
    sqlite3_bind_int(s, limit_param, limit);
    int n = 0, rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      a.rows.emplace_back();
      read_row(s, a.rows.back().ptr, a.rows.back().v);
      ++n;
    }
    if (rc != SQLITE_DONE) {
      engine_fail(rc);
      return -1;
    }
    return n;
  }

  std::string order_by(const Key* k, bool desc) const {
    return k ? " ORDER BY " + cols(*k, desc) : desc ? " ORDER BY PTR DESC" : " ORDER BY PTR";
  }
  std::string from(const Key* k) const {
    return select_all + (k ? " INDEXED BY " + qid(index_name(*k)) : std::string());
  }

  // The records next() (forward) or previous() would read from the position, read ahead in a
  // batch that doubles while a walk goes on undisturbed; kept until the position moves
  // elsewhere or anything is written. On an engine failure the error is set and none is kept.
  Ahead& ahead(bool forward) {
    Ahead& a = forward ? fwd : back;
    if (a.valid && a.gen == d().generation && (!a.rows.empty() || a.done)) return a;
    if (a.valid && a.gen != d().generation) a.batch = 2;  // a walk that writes reads one or two at a time
    a.rows.clear();
    a.valid = false;
    a.done = true;
    if ((forward && pos == Pos::AfterLast) || (!forward && pos == Pos::BeforeFirst)) {
      a.valid = true;
      a.gen = d().generation;
      return a;
    }
    const Key* k = order;
    bool incl = pos == Pos::At;
    bool from_end = pos == Pos::Start || pos == Pos::BeforeFirst || pos == Pos::AfterLast;
    int64_t p = forward ? plo : phi;
    int want = a.batch;
    int got = 0;
    if (from_end) {
      sqlite3_stmt* s = shaped(k, forward ? 0 : 1, [&] { return from(k) + order_by(k, !forward) + " LIMIT ?"; });
      if (!s || (got = fill(s, 1, want, a)) < 0) return a;
    } else {
      // Same key value, pointer beyond p (for physical order: just pointer beyond p).
      const char* cmp = forward ? (incl ? ">=" : ">") : (incl ? "<=" : "<");
      sqlite3_stmt* s = shaped(k, 2 + (forward ? 0 : 2) + (incl ? 1 : 0), [&] {
        return from(k) + " WHERE " + (k ? eq(*k) + " AND " : std::string()) + "PTR" + cmp + "?" +
               order_by(k, !forward) + " LIMIT ?";
      });
      if (!s) return a;
      int i = k ? bind_key(s, 1, *k, pv) : 1;
      sqlite3_bind_int64(s, i, p);
      if ((got = fill(s, i + 1, want, a)) < 0) return a;
      // Then the key values beyond, level by level: the first j components equal and the next
      // one beyond, from the last component up to the first. (The engine's row-value range would
      // seek only to the value and then scan every record equal to it.)
      for (int j = k ? static_cast<int>(k->fields.size()) - 1 : -1; j >= 0 && got < want; --j) {
        const char* gt = forward ? ">" : "<";
        sqlite3_stmt* s2 = shaped(k, 20 + 2 * j + (forward ? 0 : 1), [&] {
          std::string where;
          for (int c = 0; c < j; ++c) where += column(L.fields[k->fields[c]]) + "=? AND ";
          where += column(L.fields[k->fields[j]]) + gt + "?";
          return from(k) + " WHERE " + where + order_by(k, !forward) + " LIMIT ?";
        });
        if (!s2) return a;
        for (int c = 0; c <= j; ++c) bind(s2, c + 1, pv[c], L.fields[k->fields[c]]);
        int more = fill(s2, j + 2, want - got, a);
        if (more < 0) return a;
        got += more;
      }
    }
    a.done = got < want;
    a.batch = std::min(want * 2, 256);
    a.valid = true;
    a.gen = d().generation;
    return a;
  }

  // Puts the position on `r` (next/previous then go strictly past it).
  void place_on(const Row& r) {
    pos = Pos::On;
    if (order) {
      pv.clear();
      for (int f : order->fields) pv.push_back(r.v[f]);
    }
    plo = phi = r.ptr;
  }

  bool move(bool forward, bool read) {
    if (!need_open()) return false;
    Ahead& a = ahead(forward);
    if (a.rows.empty()) {
      if (a.valid) fail(kEndOfFile);
      return false;
    }
    Row r = std::move(a.rows.front());
    a.rows.pop_front();
    if (read) load(r.v, r.ptr);
    place_on(r);
    // What was read ahead this way still follows the new position; the other way does not.
    (forward ? back : fwd).valid = false;
    (forward ? back : fwd).batch = 14;
    ok();
    return true;
  }

  // Binds every field of the buffer as parameters 1..n of `s` and returns n + 1; 0 (error 91
  // naming the field) when a value cannot be stored in its field, and then nothing runs.
  int bind_buffer(sqlite3_stmt* s) {
    int i = 1;
    for (size_t f = 0; f < L.fields.size(); ++f) {
      const FieldInfo& info = L.fields[f];
      FieldValue v = L.get(buf, static_cast<int>(f));
      bool good = true;
      if (info.kind == FieldKind::Text) {
        const std::string& t = std::get<std::string>(v);
        good = char_count(t) <= info.width && storable_text(t);
      } else if (info.kind == FieldKind::Money) {
        good = fits(Money::from_cents(std::get<int64_t>(v)), info.width);
      }
      if (!good) {
        fail(kValueTooWide, std::string(info.name));
        return 0;
      }
      bind(s, i++, v, info);
    }
    return i;
  }
  // Runs a write statement already bound; true when it succeeded.
  // Refused (94) inside a Transaction that the engine has already rolled back by itself (disk
  // full, I/O error).
  bool run_write(sqlite3_stmt* s) {
    // Outside a transaction this write would commit on its own, leaving the procedure's change
    // half on disk.
    if (d().depth > 0 && sqlite3_get_autocommit(d().conn)) {
      fail(kDiskError, "TRANSACTION WAS ROLLED BACK");
      return false;
    }
    d().note_write(L.name);
    int rc = sqlite3_step(s);
    d().generation++;
    if (rc != SQLITE_DONE) {
      engine_fail(sqlite3_extended_errcode(d().conn));
      return false;
    }
    return true;
  }

  int attach(bool create);
  int check_schema(bool& damaged);
  int make_schema();
  bool integrity_ok();
  int rebuild_in_place();
  int rebuild_by_copy();
  int seed(bool created);
  void detach();
};

// ---- opening, creating, rebuilding ----

void File::State::detach() {
  Db::Impl& D = d();
  D.drop_statements();
  std::erase(D.open_files, this);
  if (schema == "main") {
    sqlite3_close_v2(D.conn);
    D.conn = nullptr;
    D.main_file.clear();
  } else if (!schema.empty()) {
    D.exec("DETACH " + qid(schema));
  }
  open = false;
  schema.clear();
  cached.clear();
}

int File::State::attach(bool create) {
  if (open) { ok(); return 0; }
  Db::Impl& D = d();
  fs::path path = D.dir / (std::string(L.name) + ".DAT");
  std::error_code ec;
  bool exists = fs::exists(path, ec);
  if (!create && !exists) return fail(kFileNotFound);
  // An empty file is what a run that died creating it leaves (open reports it missing); it
  // holds no books, so it may be created over.
  if (create && exists && !(fs::file_size(path, ec) == 0 && !ec)) return fail(kAlreadyExists);
  if (!create && ::access(path.c_str(), R_OK | W_OK) != 0) return fail(kAccessDenied);
  bool had_journal = fs::exists(path.string() + "-journal", ec);
  bool keyed = L.file == 2;
  const std::string& key = fillins_key();
  std::string uri = uri_of(path, create);
  if (!D.conn) {
    int rc = sqlite3_open_v2(uri.c_str(), &D.conn,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK && keyed) rc = sqlite3_key_v2(D.conn, "main", key.data(), static_cast<int>(key.size()));
    if (rc != SQLITE_OK) {
      int r = engine_fail(rc);
      sqlite3_close_v2(D.conn);
      D.conn = nullptr;
      return r;
    }
    // Lets a transaction that waits on another tool's lock wait a moment instead of failing.
    sqlite3_busy_timeout(D.conn, 2000);
    schema = "main";
    D.main_file = L.name;
  } else {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(D.conn, "ATTACH ? AS ? KEY ?", -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_bind_text(s, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, L.name.data(), static_cast<int>(L.name.size()), SQLITE_TRANSIENT);
      // An empty key keeps the plain files plain; it is passed explicitly all the same.
      if (keyed) sqlite3_bind_text(s, 3, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      else sqlite3_bind_text(s, 3, "", 0, SQLITE_STATIC);
      rc = sqlite3_step(s);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) return engine_fail(rc);
    schema = std::string(L.name);
  }
  open = true;
  D.open_files.push_back(this);
  cached.clear();
  tbl = qid(schema) + "." + qid(L.name);
  select_all = "SELECT PTR";
  for (const FieldInfo& f : L.fields) select_all += "," + column(f);
  select_all += " FROM " + tbl;

  // The first read shows a wrong key or a file that is no database; nothing has been written.
  {
    sqlite3_stmt* s = nullptr;
    int64_t objects = 0;
    int rc = sqlite3_prepare_v2(D.conn, ("SELECT count(*) FROM " + qid(schema) + ".sqlite_master").c_str(),
                                -1, &s, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(s) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(D.conn);
      if (rc == SQLITE_OK) objects = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) {
      int r = engine_fail(rc);
      detach();
      return r;
    }
    // Nothing at all in it, once a create that died has been rolled back: the file never got
    // made, so start-up creates it.
    if (!create && objects == 0 && fs::file_size(path, ec) == 0 && !ec) {
      detach();
      return fail(kFileNotFound);
    }
  }
  if (D.exec("PRAGMA " + qid(schema) + ".journal_mode=DELETE") != SQLITE_OK ||
      D.exec("PRAGMA " + qid(schema) + ".synchronous=EXTRA") != SQLITE_OK) {
    int r = fail(kDiskError, D.errmsg());
    detach();
    return r;
  }
  // A bigger cache than the engine's default keeps ten keys of a large book in memory. Pages stay
  // at 4 KB: 16 KB pages made a million adds slower (38 s against 23 s).
  D.exec("PRAGMA " + qid(schema) + ".cache_size=-131072");
  if (create && !keyed) D.exec("PRAGMA " + qid(schema) + ".page_size=4096");
  if (create) {
    // The table, its keys and the seeded records land together: a run that dies creating the
    // file leaves it empty (made again next time), never without the records it relies on.
    int r = 0;
    try {
      Transaction t(db);
      r = make_schema();
      if (r == 0) r = seed(true);
      if (r == 0) t.commit();
    } catch (const StoreError& e) {
      r = fail(kDiskError, e.what());
    }
    if (r != 0) {
      std::string t = err_text;
      detach();
      fs::remove(path, ec);
      err = r;
      err_text = t;
      return r;
    }
    // A new file owes no check for what an earlier run did to the one it replaced.
    D.written_before.erase(std::string(L.name));
    ok();
    return 0;
  }
  bool damaged = false;
  if (int r = check_schema(damaged)) {
    detach();
    return r;
  }
  // The full check reads the whole file (seconds for a large book), so it runs only for a file
  // a run died writing: named in the lock file, or left with a journal to roll back.
  std::string name(L.name);
  if (!damaged && (D.written_before.count(name) || (D.unclean && had_journal))) {
    if (!integrity_ok()) damaged = true;
    else D.written_before.erase(name);
  }
  if (damaged) return fail(kRebuildKeys);
  if (int r = seed(false)) return r;
  ok();
  return 0;
}

int File::State::check_schema(bool& damaged) {
  sqlite3_stmt* s = stmt("SELECT type,name,sql FROM " + qid(schema) + ".sqlite_master WHERE tbl_name=?");
  if (!s) return err;
  StmtUse use(s);
  sqlite3_bind_text(s, 1, L.name.data(), static_cast<int>(L.name.size()), SQLITE_TRANSIENT);
  std::map<std::string, std::string> indexes;
  std::string table;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    const unsigned char* sql = sqlite3_column_text(s, 2);
    std::string text = sql ? reinterpret_cast<const char*>(sql) : "";
    if (type == "table") table = text;
    else if (type == "index") indexes[name] = text;
  }
  if (rc != SQLITE_DONE) return engine_fail(rc);
  if (table != table_sql(L, "")) return fail(kWrongLayout);
  for (const Key* k : L.keys) {
    auto it = indexes.find(index_name(*k));
    if (it == indexes.end() || it->second != index_sql(L, *k, "")) damaged = true;
  }
  return 0;
}

bool File::State::integrity_ok() {
  sqlite3_stmt* s = nullptr;
  bool good = false;
  if (sqlite3_prepare_v2(d().conn, ("PRAGMA " + qid(schema) + ".integrity_check").c_str(), -1, &s,
                         nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(s, 0);
    good = t && std::string(reinterpret_cast<const char*>(t)) == "ok";
  }
  sqlite3_finalize(s);
  return good;
}

int File::State::make_schema() {
  d().note_write(L.name);
  Transaction t(db);
  if (d().exec(table_sql(L, schema)) != SQLITE_OK) return fail(kDiskError, d().errmsg());
  for (const Key* k : L.keys)
    if (d().exec(index_sql(L, *k, schema)) != SQLITE_OK) return fail(kDiskError, d().errmsg());
  t.commit();
  return 0;
}

int File::State::rebuild_in_place() {
  Db::Impl& D = d();
  D.note_write(L.name);
  D.drop_statements();
  std::vector<std::string> names;
  {
    sqlite3_stmt* s = nullptr;
    std::string sql = "SELECT name FROM " + qid(schema) +
                      ".sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL";
    if (sqlite3_prepare_v2(D.conn, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      sqlite3_finalize(s);
      return fail(kDamaged);
    }
    sqlite3_bind_text(s, 1, L.name.data(), static_cast<int>(L.name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
  }
  Transaction t(db);
  for (const std::string& n : names)
    if (D.exec("DROP INDEX " + qid(schema) + "." + qid(n)) != SQLITE_OK) return fail(kDamaged);
  for (const Key* k : L.keys)
    if (D.exec(index_sql(L, *k, schema)) != SQLITE_OK) return fail(kDamaged);
  try {
    t.commit();
  } catch (const StoreError&) {
    return fail(kDamaged);
  }
  D.generation++;
  return 0;
}

// Copies every record into a fresh file with new keys and puts it in the old file's place; the
// pointer counter goes along, so pointers stay unique.
int File::State::rebuild_by_copy() {
  Db::Impl& D = d();
  fs::path path = D.dir / (std::string(L.name) + ".DAT");
  fs::path fresh = D.dir / (std::string(L.name) + ".NEW");
  std::error_code ec;
  fs::remove(fresh, ec);
  D.drop_statements();
  std::string tmp = std::string(L.name) + "_NEW";
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(D.conn, "ATTACH ? AS ? KEY ?", -1, &s, nullptr);
  std::string uri = uri_of(fresh, true);
  const std::string& key = L.file == 2 ? fillins_key() : std::string();
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(s, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, tmp.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_OK) return fail(kDamaged);
  std::string colsql = "PTR";
  for (const FieldInfo& f : L.fields) colsql += "," + column(f);
  bool good = D.exec("PRAGMA " + qid(tmp) + ".journal_mode=DELETE") == SQLITE_OK &&
              D.exec("PRAGMA " + qid(tmp) + ".synchronous=EXTRA") == SQLITE_OK &&
              D.exec("BEGIN") == SQLITE_OK && D.exec(table_sql(L, tmp)) == SQLITE_OK;
  for (const Key* k : L.keys) good = good && D.exec(index_sql(L, *k, tmp)) == SQLITE_OK;
  good = good && D.exec("INSERT INTO " + qid(tmp) + "." + qid(L.name) + "(" + colsql + ") SELECT " +
                        colsql + " FROM " + tbl + " ORDER BY PTR") == SQLITE_OK;
  // The old counter, or the highest pointer when the counter cannot be read.
  good = good && D.exec("UPDATE " + qid(tmp) + ".sqlite_sequence SET seq=max(seq,coalesce((SELECT seq FROM " +
                        qid(schema) + ".sqlite_sequence WHERE name='" + std::string(L.name) + "'),0))") == SQLITE_OK;
  good = good && D.exec("COMMIT") == SQLITE_OK;
  if (!good) {
    D.exec("ROLLBACK");
    D.exec("DETACH " + qid(tmp));
    fs::remove(fresh, ec);
    return fail(kDamaged);
  }
  D.exec("DETACH " + qid(tmp));
  if (schema != "main") {
    detach();
    fs::rename(fresh, path, ec);
    if (ec) return fail(kDamaged, ec.message());
    return attach(false) == 0 ? 0 : fail(kDamaged);
  }
  // The connection's own main file cannot be swapped while it is open: the connection is made
  // again over the new file, and the other open files are attached again under their names
  // (their buffers and positions stay; their statements are prepared anew).
  std::vector<State*> others;
  for (State* f : D.open_files)
    if (f != this) others.push_back(f);
  D.drop_statements();
  sqlite3_close_v2(D.conn);
  D.conn = nullptr;
  D.main_file.clear();
  D.open_files.clear();
  for (State* f : others) { f->open = false; f->schema.clear(); }
  open = false;
  schema.clear();
  fs::rename(fresh, path, ec);
  int r = attach(false);
  for (State* f : others) f->attach(false);
  if (ec) return fail(kDamaged, ec.message());
  return r == 0 ? 0 : fail(kDamaged);
}

// FILLINS: the SEQ record and the two balance-sheet summaries, added when missing (first SEQ,
// so it is the first record in physical order). FILLIN2: the account and bank types, only in a
// new file.
int File::State::seed(bool created) {
  if (L.file != 2 && !(L.file == 5 && created)) return 0;
  struct Row { std::vector<std::pair<const char*, FieldValue>> v; };
  auto put_row = [&](const Row& r) -> int {
    for (size_t i = 0; i < L.fields.size(); ++i)
      L.set(buf, static_cast<int>(i), L.fields[i].kind == FieldKind::Text ? FieldValue(std::string()) : FieldValue(int64_t{0}));
    for (auto& [name, val] : r.v) L.set(buf, L.field_index(name), val);
    sqlite3_stmt* s = stmt("INSERT INTO " + tbl + "(" + [&] {
      std::string c;
      for (size_t i = 0; i < L.fields.size(); ++i) c += (i ? "," : "") + column(L.fields[i]);
      return c;
    }() + ") VALUES (" + [&] {
      std::string c;
      for (size_t i = 0; i < L.fields.size(); ++i) c += i ? ",?" : "?";
      return c;
    }() + ")");
    if (!s) return err;
    StmtUse use(s);
    return bind_buffer(s) && run_write(s) ? 0 : err;
  };
  auto exists = [&](const char* field, const char* value) -> bool {
    int f = L.field_index(field);
    sqlite3_stmt* s = stmt("SELECT PTR FROM " + tbl + " WHERE " + column(L.fields[f]) + "=? LIMIT 1");
    if (!s) return true;
    StmtUse use(s);
    bind(s, 1, std::string(value), L.fields[f]);
    return sqlite3_step(s) == SQLITE_ROW;
  };
  using S = std::string;
  std::vector<Row> rows;
  if (L.file == 2) {
    if (!exists("CODE", "SEQ"))
      rows.push_back({{{"DESCRIPTION", S("Batch Number")}, {"CODE", S("SEQ")}, {"SEQ_NO", int64_t{0}}}});
    if (!exists("ANSWERL", "Out Bills"))
      rows.push_back({{{"DESCRIPTION", S("Unpaid Bills")}, {"LONG_DESC", S("Total of the bills not yet paid")},
                       {"ANSWERL", S("Out Bills")}, {"TRANS", S("LIABILITY")}}});
    if (!exists("ANSWERL", "Out Recept"))
      rows.push_back({{{"DESCRIPTION", S("Undep Receipts")}, {"LONG_DESC", S("Total of the receipts not yet deposited")},
                       {"ANSWERL", S("Out Recept")}, {"TRANS", S("ASSET")}}});
  } else {
    struct T { const char *code, *trans, *series, *cat, *dbcr, *desc; };
    const T types[] = {
        {"ETRANS", "Mat Exp", "E", "EXPENSE", "DR", "Materials"},
        {"ETRANS", "Op Exp", "E", "EXPENSE", "DR", "Operating Exp"},
        {"ETRANS", "Payroll", "E", "EXPENSE", "DR", "Payroll"},
        {"ETRANS", "Taxes", "E", "EXPENSE", "DR", "Taxes & Fees"},
        {"ETRANS", "Equipment", "E", "EXPENSE", "DR", "Equipment"},
        {"ETRANS", "Owner Draw", "E", "EXPENSE", "DR", "Owner Draws"},
        {"RTRANS", "Sales", "R", "INCOME", "CR", "Sales"},
        {"RTRANS", "Oth Income", "R", "INCOME", "CR", "Other Income"},
        {"RTRANS", "Interest", "R", "INCOME", "CR", "Interest Earned"},
        {"RTRANS", "Owner Inv", "R", "INCOME", "CR", "Owner Invest"},
        {"LTRANS", "LPM", "E", "LOAN", "DR", "Loan Pmt Made"},
        {"LTRANS", "LPR", "R", "LOAN", "CR", "Loan Pmt Recvd"},
        {"BANK", "Checking", "", "ASSET", "", "Checking Acct"},
        {"BANK", "Savings", "", "ASSET", "", "Savings Acct"},
        {"BANK", "Money Mkt", "", "ASSET", "", "Money Market"},
        {"BANK", "CreditCard", "", "LIABILITY", "", "Credit Card"},
        {"BANK", "Line of Cr", "", "LIABILITY", "", "Line of Credit"},
    };
    for (const T& t : types)
      rows.push_back({{{"CODE", S(t.code)}, {"TRANS", S(t.trans)}, {"ANSWER1", S(t.series)},
                       {"ANSWERL", S(t.cat)}, {"DBCR", S(t.dbcr)}, {"DESCRIPTION", S(t.desc)}}});
  }
  if (rows.empty()) return 0;
  Transaction t(db);
  for (const Row& r : rows)
    if (int e = put_row(r)) return e;
  t.commit();
  // Seeding leaves the buffer as a fresh file has it.
  for (size_t i = 0; i < L.fields.size(); ++i)
    L.set(buf, static_cast<int>(i), L.fields[i].kind == FieldKind::Text ? FieldValue(std::string()) : FieldValue(int64_t{0}));
  last = 0;
  return 0;
}

// ---- File ----

File::File(Db& db, const FileLayout& layout, void* buffer)
    : st_(std::make_unique<State>(db, layout, buffer)) {}
File::~File() {
  if (st_->open) std::erase(st_->d().open_files, st_.get());
}

std::string_view File::name() const { return st_->L.name; }
const FileLayout& File::layout() const { return st_->L; }
int File::error() const { return st_->err; }
const std::string& File::error_text() const { return st_->err_text; }
bool File::is_open() const { return st_->open; }

int File::open() { return st_->attach(false); }
int File::create() { return st_->attach(true); }

int File::build() {
  State& S = *st_;
  if (!S.need_open()) return S.err;
  S.moved();
  int r = S.rebuild_in_place();
  if (r != 0) r = S.rebuild_by_copy();
  if (r != 0) return r;
  S.d().written_before.erase(std::string(S.L.name));
  if (int e = S.seed(false)) return e;
  S.ok();
  return 0;
}

void File::clear(Clear how) {
  State& S = *st_;
  for (size_t i = 0; i < S.L.fields.size(); ++i) {
    const FieldInfo& f = S.L.fields[i];
    FieldValue v;
    if (f.kind == FieldKind::Text) {
      v = how == Clear::Blank ? std::string() : std::string(f.width, how == Clear::Lowest ? '\x01' : '\xff');
    } else {
      int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
      if (f.kind == FieldKind::Short) { lo = INT16_MIN; hi = INT16_MAX; }
      if (f.kind == FieldKind::Long) { lo = INT32_MIN; hi = INT32_MAX; }
      v = how == Clear::Blank ? 0 : how == Clear::Lowest ? lo : hi;
    }
    S.L.set(S.buf, static_cast<int>(i), v);
  }
  S.last = 0;
  S.ok();
}

static void check_key(const FileLayout& L, const Key& k) {
  if (k.file != L.file) throw std::logic_error(std::string(k.name) + " is not a key of " + std::string(L.name));
}

// Before the first record of a sequence: physical order (nullptr) or a key.
static void set_start(File::State& S, const Key* k) {
  S.order = k;
  S.pos = File::State::Pos::Start;
  S.moved();
  S.ok();
}

void File::set() { set_start(*st_, nullptr); }

void File::set(const Key& k) {
  check_key(st_->L, k);
  set_start(*st_, &k);
}

void File::set_at(const Key& k) {
  State& S = *st_;
  check_key(S.L, k);
  S.order = &k;
  S.pos = State::Pos::At;
  S.pv = S.buffer_key(k);
  S.plo = std::numeric_limits<int64_t>::min();
  S.phi = std::numeric_limits<int64_t>::max();
  S.at_pointer = false;
  S.moved();
  S.ok();
}

void File::set_at(const Key& k, int64_t ptr) {
  set_at(k);
  st_->plo = st_->phi = ptr;
  st_->at_pointer = true;
}

void File::next() { st_->move(true, true); }
void File::previous() { st_->move(false, true); }

bool File::eof() {
  State& S = *st_;
  if (!S.open) return true;
  return S.ahead(true).rows.empty();
}

bool File::bof() {
  State& S = *st_;
  if (!S.open) return true;
  return S.ahead(false).rows.empty();
}

void File::skip(int64_t n) {
  State& S = *st_;
  bool forward = n > 0;
  int64_t i = 0;
  if (n != 0 && S.pos == State::Pos::At && S.at_pointer) {
    // The first step goes past the (value, pointer) itself, so an anchor record deleted
    // meanwhile does not make the walk pass one record too many.
    S.pos = State::Pos::On;
    S.moved();
    i = 1;
  }
  for (; i < (forward ? n : -n); ++i) {
    if (!S.move(forward, false)) {
      if (S.err == kEndOfFile) {
        S.pos = forward ? State::Pos::AfterLast : State::Pos::BeforeFirst;
        S.moved();
      }
      return;
    }
  }
  S.ok();
}

void File::get(int64_t ptr) {
  State& S = *st_;
  if (!S.need_open()) return;
  sqlite3_stmt* s = S.shaped(nullptr, 12, [&] { return S.select_all + " WHERE PTR=?"; });
  if (!s) return;
  StmtUse use(s);
  sqlite3_bind_int64(s, 1, ptr);
  int64_t p;
  std::vector<FieldValue> row;
  int rc;
  if (S.step_row(s, p, row, rc)) {
    S.load(row, p);
    S.ok();
  } else if (rc != SQLITE_OK) {
    S.engine_fail(rc);
  } else {
    S.fail(kNotFound);
  }
}

void File::get(const Key& k) {
  State& S = *st_;
  check_key(S.L, k);
  if (!S.need_open()) return;
  sqlite3_stmt* s = S.shaped(&k, 8, [&] { return S.from(&k) + " WHERE " + S.eq(k) + S.order_by(&k, false) + " LIMIT 1"; });
  if (!s) return;
  StmtUse use(s);
  S.bind_key(s, 1, k, S.buffer_key(k));
  int64_t p;
  std::vector<FieldValue> row;
  int rc;
  if (S.step_row(s, p, row, rc)) {
    S.load(row, p);
    S.ok();
  } else if (rc != SQLITE_OK) {
    S.engine_fail(rc);
  } else {
    S.fail(kNotFound);
  }
}

void File::add() {
  State& S = *st_;
  if (!S.need_open()) return;
  sqlite3_stmt* s = S.shaped(nullptr, 10, [&] {
    std::string c, q;
    for (size_t i = 0; i < S.L.fields.size(); ++i) {
      c += (i ? "," : "") + column(S.L.fields[i]);
      q += i ? ",?" : "?";
    }
    return "INSERT INTO " + S.tbl + "(" + c + ") VALUES (" + q + ")";
  });
  if (!s) return;
  StmtUse use(s);
  if (!S.bind_buffer(s) || !S.run_write(s)) return;
  S.last = sqlite3_last_insert_rowid(S.d().conn);
  S.ok();
}

void File::put() {
  State& S = *st_;
  if (!S.need_open()) return;
  if (S.last == 0) { S.fail(kNotAvailable); return; }
  sqlite3_stmt* s = S.shaped(nullptr, 11, [&] {
    std::string c;
    for (size_t i = 0; i < S.L.fields.size(); ++i) c += (i ? "," : "") + column(S.L.fields[i]) + "=?";
    return "UPDATE " + S.tbl + " SET " + c + " WHERE PTR=?";
  });
  if (!s) return;
  StmtUse use(s);
  int i = S.bind_buffer(s);
  if (i == 0) return;
  sqlite3_bind_int64(s, i, S.last);
  if (!S.run_write(s)) return;
  if (sqlite3_changes(S.d().conn) == 0) { S.fail(kNotAvailable); return; }
  S.ok();
}

void File::remove() {
  State& S = *st_;
  if (!S.need_open()) return;
  if (S.last == 0) { S.fail(kNotAvailable); return; }
  sqlite3_stmt* s = S.shaped(nullptr, 13, [&] { return "DELETE FROM " + S.tbl + " WHERE PTR=?"; });
  if (!s) return;
  StmtUse use(s);
  sqlite3_bind_int64(s, 1, S.last);
  if (!S.run_write(s)) return;
  if (sqlite3_changes(S.d().conn) == 0) { S.fail(kNotAvailable); return; }
  S.last = 0;
  S.ok();
}

int64_t File::pointer() const { return st_->last; }

bool File::duplicate(const Key& k) {
  State& S = *st_;
  check_key(S.L, k);
  if (!S.need_open()) return false;
  sqlite3_stmt* s = S.shaped(&k, 9, [&] {
    return "SELECT PTR FROM " + S.tbl + " INDEXED BY " + qid(index_name(k)) + " WHERE " + S.eq(k) + " AND PTR<>? LIMIT 1";
  });
  if (!s) return false;
  StmtUse use(s);
  int i = S.bind_key(s, 1, k, S.buffer_key(k));
  sqlite3_bind_int64(s, i, S.last);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) { S.ok(); return true; }
  if (rc != SQLITE_DONE) { S.engine_fail(rc); return false; }
  S.ok();
  return false;
}

const std::vector<FieldInfo>& File::fields() const { return st_->L.fields; }
FieldValue File::value(int field) const { return st_->L.get(st_->buf, field); }

void File::set_value(int field, const FieldValue& v) {
  State& S = *st_;
  if (S.L.set(S.buf, field, v)) S.ok();
  else S.fail(kValueTooWide, std::string(S.L.fields.at(field).name));
}

std::vector<FieldValue> File::key_values(const Key& k) const {
  check_key(st_->L, k);
  return st_->buffer_key(k);
}

void File::set_key_values(const Key& k, const std::vector<FieldValue>& v) {
  State& S = *st_;
  check_key(S.L, k);
  for (size_t j = 0; j < k.fields.size() && j < v.size(); ++j) set_value(k.fields[j], v[j]);
}
