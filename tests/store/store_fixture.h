// Test helpers for the record layer: a fresh temporary directory per test and the six files of
// a data set opened (created when missing) on it, wired as the program wires them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "store/books.h"
#include "store/db.h"
#include "store/layouts.h"
#include "store/record_file.h"

// A directory of its own, removed with everything in it when the test ends.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string t = (std::filesystem::temp_directory_path() / "tvstore-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// Opens every file of the books in start-up order, creating the missing ones; fails the test
// otherwise.
inline void open_all(Books& b) {
  File* failed = b.open_or_create_all();
  ASSERT_EQ(failed, nullptr) << failed->name() << ": " << failed->error_text();
}

inline std::string file_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every record of `f` in the order of `k` (forward), as pointers.
inline std::vector<int64_t> walk(File& f, const Key& k) {
  std::vector<int64_t> out;
  f.set(k);
  while (!f.eof()) {
    f.next();
    out.push_back(f.pointer());
  }
  return out;
}
inline std::vector<int64_t> walk_back(File& f, const Key& k) {
  std::vector<int64_t> out;
  f.set(k);
  while (!f.bof()) {
    f.previous();
    out.push_back(f.pointer());
  }
  return out;
}
