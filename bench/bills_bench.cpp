// Speed of the bill lists on generated books of 10k, 100k and 1M transactions, in-process through
// the virtual terminal: "All bills" (MAT) opening, PgDn, Ctrl-PgDn / Ctrl-PgUp and its "Find to
// Vendor" locator; the by-account order (MATACCORD) opening and its "Find Account" locator; and
// EACCTS opening for one account over a year (its count and total walk the account's bills).
// Each figure is the time from one key being handed to the list to the list asking for the next
// (its whole work for that key, the account reads of each row and the screen refresh included),
// fed one key at a time (bench/screen_bench.h); an opening is the time to the first key request; a
// locator search is a few characters typed at once, searched once after the last.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "bills/bill_lists.h"
#include "screen_bench.h"

namespace {

using bench::Clock;
using bench::ScreenBench;
using bench::time_keys;
using bench::time_open;
using Proc = void (*)(Session&);

void BM_AllBillsOpen(benchmark::State& state) { time_open(state, MAT, nullptr); }

void BM_AllBillsPgDn(benchmark::State& state) {
  // forward through the bills; every 500 pages back to the first and on again
  time_keys(state, MAT, [](int64_t i) { return i % 500 == 499 ? K_CTRL_PGUP : K_PGDN; });
}

void BM_AllBillsCtrlPgDnPgUp(benchmark::State& state) {
  time_keys(state, MAT, [](int64_t i) { return i % 2 ? K_CTRL_PGDN : K_CTRL_PGUP; });
}

// A locator search: each iteration opens the list (not timed) and types a few characters at
// once, as fast typing does, so the list searches once, after the last; the time runs from the
// first character being handed over to the list asking for the next key.
void time_search(benchmark::State& state, Proc proc, const std::function<std::string(int64_t)>& text) {
  ScreenBench b(state.range(0));
  Clock::time_point t0;
  bool first = true;
  b.vt.on_read([&](KeyCode) {
    if (first) t0 = Clock::now();
    first = false;
  });
  int64_t i = 0;
  for (auto _ : state) {
    first = true;
    b.vt.type(text(i++));
    b.run(proc);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}

void BM_AllBillsFindVendor(benchmark::State& state) {
  // one to three letters of a vendor's name
  static const char letters[] = "MBSTACRPDGHKLWFE";
  time_search(state, MAT, [](int64_t i) {
    std::string t;
    for (int64_t k = 0; k <= i % 3; ++k) t += letters[(i + 5 * k) % 16];
    return t;
  });
}

void BM_ByAccountOpen(benchmark::State& state) { time_open(state, MATACCORD, nullptr); }

void BM_ByAccountFindAccount(benchmark::State& state) {
  // an account number of one to three digits
  time_search(state, MATACCORD, [](int64_t i) { return std::to_string(1 + (i * 37) % 999); });
}

void BM_BillsForAccountOpen(benchmark::State& state) {
  // a busy account over the last year: in the generated books account 645 takes the most bills
  // (about 6,600 paid in the last year of the 1M book)
  time_open(state, EACCTS, [](Session& s) {
    s.TRANSACT.clear();
    s.EXP.TYPE = "E";
    s.EXP.ACCOUNT = 645;
    s.END_DATE = gen::book_end_date();
    s.START_DATE = s.END_DATE - 365;
  });
}

int register_all() {
  for (int64_t n : gen::bench_sizes()) {
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> all[] = {{"AllBillsOpen", BM_AllBillsOpen},
                                               {"AllBillsPgDn", BM_AllBillsPgDn},
                                               {"AllBillsCtrlPgDnPgUp", BM_AllBillsCtrlPgDnPgUp},
                                               {"AllBillsFindVendor", BM_AllBillsFindVendor},
                                               {"ByAccountOpen", BM_ByAccountOpen},
                                               {"ByAccountFindAccount", BM_ByAccountFindAccount},
                                               {"BillsForAccountOpen", BM_BillsForAccountOpen}};
    for (auto [name, fn] : all)
      benchmark::RegisterBenchmark(name, fn)->Arg(n)->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
  return 0;
}
const int registered = register_all();

}  // namespace
