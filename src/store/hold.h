// HeldRecord: keeps a file's shared buffer and its current record for a scope. A procedure that
// must read other records of a file whose buffer a caller is still using (a bill form open under
// the account list, say) holds it; when the scope ends the buffer holds the caller's values
// again and the record last read is the caller's record, so the caller's put() rewrites the
// right one. A record that was removed meanwhile leaves no current record (pointer 0).
#pragma once

#include <cstdint>

#include "store/record_file.h"

template <class R>
class HeldRecord {
 public:
  explicit HeldRecord(RecordFile<R>& f) : f_(f), rec_(f.rec), ptr_(f.pointer()) {}
  ~HeldRecord() {
    if (ptr_ != 0) f_.get(ptr_);
    if (ptr_ == 0 || f_.error() != 0) f_.clear();
    f_.rec = rec_;
  }
  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;

 private:
  RecordFile<R>& f_;
  R rec_;
  int64_t ptr_;
};
