// The benchmarks' cache of generated books.
#include "gen/bench_books.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

#include "gen/generate.h"

namespace fs = std::filesystem;

namespace gen {
namespace {

// The seed is part of the marker, so changing it makes every cached book generate again.
constexpr uint64_t kSeed = 1;
const char* const kFiles[] = {"TRANSACT.DAT", "ACCOUNTS.DAT", "FILLINS.DAT",
                              "BANKACC.DAT",  "TRANSHLD.DAT", "FILLIN2.DAT"};

fs::path cache_root() {
  // An empty TV_BENCH_DATA counts as unset.
  if (const char* d = std::getenv("TV_BENCH_DATA"); d && *d) return d;
  // Resolves the running binary through /proc/self/exe; read_symlink throws where that link does
  // not exist.
  return fs::read_symlink("/proc/self/exe").parent_path() / "bench-data";
}

}  // namespace

// Generated again when missing, left unfinished or made by another version of the generator.
fs::path cached_book(int64_t n) {
  fs::path dir = cache_root() / std::to_string(n);
  std::string marker = "generator " + std::to_string(kGeneratorVersion) + ", seed " + std::to_string(kSeed);
  std::string found;
  // A missing marker file leaves found empty, which never equals the marker.
  std::getline(std::ifstream(dir / ".complete"), found);
  if (found == marker) return dir;
  // Clears a half-written book first, since generate_book refuses a folder that already holds data
  // files.
  fs::remove_all(dir);
  fs::create_directories(dir.parent_path());
  BookStats s = generate_book(dir, n, kSeed);
  // Written only after generation returns, so an interrupted run leaves no marker and the next
  // call starts over.
  std::ofstream(dir / ".complete") << marker << "\n";
  std::fprintf(stderr, "generated %s: %lld transactions in %.1f s (+%.1f s planning)\n",
               dir.c_str(), static_cast<long long>(s.transactions), s.write_seconds, s.plan_seconds);
  return dir;
}

namespace {
// The scratch copies made in this run; removed when the program ends.
struct ScratchCopies {
  std::map<int64_t, fs::path> dirs;
  ~ScratchCopies() {
    std::error_code ec;
    for (auto& [n, dir] : dirs) fs::remove_all(dir, ec);
  }
};

}  // namespace

fs::path scratch_book(int64_t n) {
  // Function-local static, so its destructor removes the copies at program exit.
  static ScratchCopies copies;
  auto& made = copies.dirs;
  // Later calls for the same size return the same copy, changes included.
  if (auto it = made.find(n); it != made.end()) return it->second;
  fs::path src = cached_book(n);
  fs::path dir = cache_root() / (std::to_string(n) + "-scratch");
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* f : kFiles) fs::copy_file(src / f, dir / f);
  made[n] = dir;
  return dir;
}

std::vector<int64_t> bench_sizes() {
  std::vector<int64_t> out;
  const char* env = std::getenv("TV_BENCH_SIZES");
  // For example "10000,,100000" gives {10000, 100000}; stoll throws on an item that is not a
  // number.
  std::stringstream ss(env && *env ? env : "10000,100000,1000000");
  std::string item;
  while (std::getline(ss, item, ','))
    if (!item.empty()) out.push_back(std::stoll(item));
  return out;
}


}  // namespace gen
