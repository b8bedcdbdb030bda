// The keyed record layer: one data file, its single shared record buffer and its sequence
// position, over one table of the Db's connection.
//
// Representation: each file is one table (pointer column PTR INTEGER PRIMARY KEY AUTOINCREMENT,
// so a pointer is never reused; one column per field; text space-padded to its width so the
// engine's byte order is the fixed-width order; numbers and cents as integers). Each key is an
// index over its components followed by PTR, so equal keys come in entry order.
//
// Position: a sequence is the physical (pointer) order or one key. The position is remembered as
// key values plus pointer, never as a row offset, so a walk stays correct while it rewrites the
// records it walks (a record whose key changed simply moves in the sequence) and every movement
// is one indexed query. After set()/set(key) next() gives the first record and previous() the
// last; after set_at() both give the record AT the position (next: first with key >= buffer's,
// previous: last with key <= it); after a read (or skip) they go strictly past that record.
// eof()/bof() run the query a following next()/previous() needs and keep its row, so a test
// followed by a read costs one query. get() and add() leave the sequence position alone.
//
// Errors: every operation sets error()/error_text() (errors.h); 0 and "" on success. A failed
// read leaves the buffer unchanged; a refused add/put writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/db.h"
#include "store/errors.h"
#include "store/key.h"
#include "store/layouts.h"
#include "store/record.h"

enum class Clear { Blank, Lowest, Highest };

class File {
 public:
  virtual ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  std::string_view name() const;  // "TRANSACT"
  const FileLayout& layout() const;
  int error() const;
  const std::string& error_text() const;

  // Opens NAME.DAT of the Db's directory. 2 when it does not exist (or is an empty file, as a
  // run that died creating it leaves it); 46 when its keys are damaged (an index is missing or
  // altered, or, when a run died while writing this file and no run has checked it since, the
  // integrity check finds a fault: the file is then open and build() mends it); 90 when it is
  // not a data file or the FILLINS key is wrong; 47 when its table does not have this layout;
  // 5/94/95 for access, disk and lock failures. Only 0 and 46 leave the file open; every refusal
  // writes nothing. Opening FILLINS adds the SEQ, "Out Bills" and "Out Recept" records when one
  // is missing.
  int open();
  // Makes NAME.DAT with its table and keys and opens it; 93 when the file exists and is not
  // empty. A new FILLINS gets the SEQ, "Out Bills" and "Out Recept" records, a new FILLIN2 the
  // account and bank types, in the same transaction as the table.
  int create();
  // Rebuilds every key from the records (recreates missing indexes, reindexes, and when the
  // damage remains copies the records into a fresh file). 96 when the damage cannot be mended.
  int build();
  bool is_open() const;

  // Blank: spaces and zeros. Lowest/Highest: values that position before/after every stored
  // record ("\x01"s / "\xff"s for text, the type's minimum/maximum for numbers); they are for
  // positioning only, and add/put refuse such texts and money (91).
  void clear(Clear how = Clear::Blank);
  void set();                              // physical order, before the first record
  void set(const Key& k);                  // key order, before the first / after the last
  // (set/set_at/get/duplicate/key_values with a key of another file throw std::logic_error)
  void set_at(const Key& k);               // at the key value in the buffer
  void set_at(const Key& k, int64_t ptr);  // at (key value in the buffer, pointer)
  void next();                             // 34 at the end, buffer unchanged
  void previous();                         // 34 at the start, buffer unchanged
  bool eof();
  bool bof();
  // Moves as n next() (n < 0: -n previous()) would, without reading; 34 when it ran out (the
  // position is then at that end). Right after set_at(k, ptr) the first step goes past that
  // (value, pointer) whether or not its record still exists.
  void skip(int64_t n);
  void get(int64_t ptr);       // 35 when no record has that pointer (deleted, or never was)
  void get(const Key& k);      // first record whose key equals the buffer's; 35 when none
  // Stores the buffer as a new record. 40 on a duplicate of a unique key; 91 when a value does not
  // fit its field (the text names the field).
  void add();
  // Rewrites the record last read or added. 33 when there is none (or it was removed meanwhile);
  // 40 and 91 as add.
  void put();
  // Removes the record last read. 33 when there is none.
  void remove();
  int64_t pointer() const;     // of the record last read or added; 0 after clear() or none
  // True when another record than the one last read already has the buffer's value of k.
  bool duplicate(const Key& k);

  // Generic access for the list and form engines.
  const std::vector<FieldInfo>& fields() const;
  FieldValue value(int field) const;
  // 91 (buffer unchanged) when a number does not fit the member's type.
  void set_value(int field, const FieldValue& v);
  std::vector<FieldValue> key_values(const Key& k) const;
  void set_key_values(const Key& k, const std::vector<FieldValue>& v);

  struct State;  // connection handle, sequence position, cached row (record_file.cpp)

 protected:
  File(Db& db, const FileLayout& layout, void* buffer);

 private:
  std::unique_ptr<State> st_;
};

// A data file with its typed buffer: `rec` is the one record buffer every procedure shares.
template <class R>
class RecordFile : public File {
 public:
  explicit RecordFile(Db& db) : File(db, layout_of<R>(), &rec) {}
  R rec;
};
