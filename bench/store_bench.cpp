// Speed of the keyed record layer on generated books of 10k, 100k and 1M transactions.
//
// Books are generated once, with a fixed seed, into a cache folder beside the binary
// (bench-data/N, reused while its ".complete" marker names this generator version and seed;
// TV_BENCH_DATA names another folder). Reading benchmarks use the cached book as it is; writing
// ones (adding records, rebuilding the keys) work on a scratch copy made once per run and removed
// at exit, so the cache never changes. TV_BENCH_SIZES picks the sizes ("10000" for a quick run, default "10000,100000,1000000"); --benchmark_filter works too,
// every benchmark name ends in its size. Measured here:
//   OpenAll          a Db and the six files opened, as start-up does (and closed again)
//   PageByVendor     set_at on EXP:SUPPLY_SUPPL at a vendor, then a page of 13 records
//   PageByBankDate   set_at on BAN:BANK_KEY at a bank and date, then 13 lines
//   PageBackward     set_at on EXP:INVDATE at a date, then 13 records backwards
//   WalkWholeKey     every record of TRANSACT in EXP:SUPPLY_ACC order (eof + next each)
//   Add1000          1,000 bills added in one Transaction, committed
//   RebuildTransact  build() of TRANSACT: every key rebuilt from the records
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gen/bench_books.h"
#include "gen/generate.h"
#include "gen/rng.h"
#include "store/books.h"
#include "store/record_file.h"

namespace fs = std::filesystem;

namespace {

// The six files of a directory, opened through the record layer.
struct Book : Books {
  explicit Book(const fs::path& dir) : Books(dir) {
    if (File* f = open_or_create_all())
      throw std::runtime_error(std::string(f->name()) + " would not open: " + f->error_text());
  }
};

// The open books, one per size, kept between benchmarks (a directory takes one Db at a time).
std::map<int64_t, std::unique_ptr<Book>>& open_books() {
  static std::map<int64_t, std::unique_ptr<Book>> books;
  return books;
}
Book& open_book(int64_t n) {
  auto& b = open_books()[n];
  if (!b) b = std::make_unique<Book>(gen::cached_book(n));
  return *b;
}

std::vector<std::string> vendor_names(Book& b) {
  std::vector<std::string> out;
  auto& f = b.FILLINS;
  f.clear();
  f.rec.CODE = "SUPPL";
  f.set_at(FIL_FILLCODE);
  while (!f.eof()) {
    f.next();
    if (f.rec.CODE != "SUPPL") break;
    out.push_back(f.rec.ANSWERL);
  }
  return out;
}

void fail(benchmark::State& state, const File& f, const char* what) {
  state.SkipWithError((std::string(what) + ": " + f.error_text()).c_str());
}

void BM_OpenAll(benchmark::State& state) {
  fs::path dir = gen::cached_book(state.range(0));
  open_books().erase(state.range(0));
  for (auto _ : state) {
    Book b(dir);
    benchmark::DoNotOptimize(b.TRANSACT.is_open());
  }
}

void BM_PageByVendor(benchmark::State& state) {
  Book& b = open_book(state.range(0));
  auto vendors = vendor_names(b);
  Rng rng(3);
  auto& f = b.TRANSACT;
  int64_t read = 0;
  for (auto _ : state) {
    f.clear();
    f.rec.TYPE = "E";
    f.rec.SUPPLIER = vendors[rng.between(0, vendors.size() - 1)];
    f.set_at(EXP_SUPPLY_SUPPL);
    for (int i = 0; i < 13 && !f.eof(); ++i, ++read) f.next();
    if (f.error()) return fail(state, f, "reading a page");
  }
  state.counters["records/page"] = benchmark::Counter(static_cast<double>(read) / state.iterations());
}

void BM_PageByBankDate(benchmark::State& state) {
  Book& b = open_book(state.range(0));
  const char* banks[] = {"First Natl", "Peoples Sv", "Visa Card"};
  Date last = gen::book_end_date();
  Rng rng(4);
  auto& f = b.BANKACC;
  for (auto _ : state) {
    f.clear();
    f.rec.BANK = banks[rng.between(0, 2)];
    f.rec.DATE = static_cast<int32_t>(last - rng.between(0, 5 * 365));
    f.set_at(BAN_BANK_KEY);
    for (int i = 0; i < 13 && !f.eof(); ++i) f.next();
    if (f.error()) return fail(state, f, "reading a page");
  }
}

void BM_PageBackward(benchmark::State& state) {
  Book& b = open_book(state.range(0));
  Date last = gen::book_end_date();
  Rng rng(5);
  auto& f = b.TRANSACT;
  for (auto _ : state) {
    f.clear();
    f.rec.TYPE = "R";
    f.rec.INV_DATE = static_cast<int32_t>(last - rng.between(0, 5 * 365));
    f.set_at(EXP_INVDATE);
    for (int i = 0; i < 13 && !f.bof(); ++i) f.previous();
    if (f.error()) return fail(state, f, "reading a page");
  }
}

void BM_WalkWholeKey(benchmark::State& state) {
  Book& b = open_book(state.range(0));
  auto& f = b.TRANSACT;
  int64_t n = 0;
  for (auto _ : state) {
    f.set(EXP_SUPPLY_ACC);
    while (!f.eof()) {
      f.next();
      ++n;
    }
    if (f.error() && f.error() != 34) return fail(state, f, "walking");
  }
  state.SetItemsProcessed(n);
}

void BM_Add1000(benchmark::State& state) {
  fs::path dir = gen::scratch_book(state.range(0));
  Book b(dir);
  auto& f = b.TRANSACT;
  Rng rng(6);
  Date last = gen::book_end_date();
  for (auto _ : state) {
    Transaction tx(b.db);
    for (int i = 0; i < 1000; ++i) {
      f.clear();
      f.rec.TYPE = "E";
      f.rec.SUPPLIER = "BENCH" + std::to_string(rng.between(0, 499));
      f.rec.ACCOUNT = static_cast<int16_t>(100 + 5 * rng.between(0, 149));
      f.rec.INV_DATE = last;
      f.rec.AMOUNT = Money::from_cents(rng.between(100, 100000));
      f.rec.TRANS = "EXPENSE";
      f.rec.NOTES = "added by the benchmark";
      f.add();
      if (f.error()) return fail(state, f, "adding");
    }
    tx.commit();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_RebuildTransact(benchmark::State& state) {
  fs::path dir = gen::scratch_book(state.range(0));
  Book b(dir);
  for (auto _ : state) {
    if (b.TRANSACT.build() != 0) return fail(state, b.TRANSACT, "rebuilding");
  }
}

int register_all() {
  for (int64_t n : gen::bench_sizes()) {
    benchmark::RegisterBenchmark("OpenAll", BM_OpenAll)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PageByVendor", BM_PageByVendor)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PageByBankDate", BM_PageByBankDate)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PageBackward", BM_PageBackward)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WalkWholeKey", BM_WalkWholeKey)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Add1000", BM_Add1000)->Arg(n)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RebuildTransact", BM_RebuildTransact)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(1);
  }
  return 0;
}
const int registered = register_all();

}  // namespace
