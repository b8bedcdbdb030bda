// Speed of the list engine on generated books of 10k, 100k and 1M transactions, in-process with
// drawing to the virtual terminal included: opening a list over a key range, PgDn, Ctrl-PgDn /
// Ctrl-PgUp and a locator search. Each figure is the time from one key being handed to the list
// to the list asking for the next one (the list's whole work for that key, the screen refresh
// included), with keys fed one at a time (screen_bench.h). The list is a bills-by-vendor list of 13
// rows like the "All bills" screen.
#include <benchmark/benchmark.h>

#include "screen/list_engine.h"
#include "screen_bench.h"

namespace {

using bench::time_keys;
using bench::time_open;

const ListSpec& bills_by_vendor() {
  static const ListSpec list = [] {
    ListSpec l;
    l.file = &Session::TRANSACT;
    l.key = &EXP_SUPPLY_SUPPL;
    l.range_len = 1;
    l.frame = {.texts = {{2, 37, "ALL BILLS"}, {3, 3, "Find to Vendor"}}, .help = "ALLBILLS"};
    l.rows = 13;
    l.first_row = 8;
    l.columns = {text_col(3, &Transact::SUPPLIER, 15), date_col(40, &Transact::INV_DATE),
                 text_col(54, &Transact::PO, 15), money_col(70, &Transact::AMOUNT, 10)};
    l.locator = locate_text(3, 18, &Transact::SUPPLIER);
    l.form = [](Session&) {};
    return l;
  }();
  return list;
}

// The list as the main menu would run it: bills ("E") in vendor order.
void bills_list(Session& s) {
  s.EXP.TYPE = "E";
  run_list(s, bills_by_vendor());
}

void BM_ListOpen(benchmark::State& state) { time_open(state, bills_list); }

void BM_ListPgDn(benchmark::State& state) {
  // forward through the range; at its end back to the first page and on again
  time_keys(state, bills_list, [](int64_t i) { return i % 500 == 499 ? K_CTRL_PGUP : K_PGDN; });
}

void BM_ListCtrlPgDnPgUp(benchmark::State& state) {
  time_keys(state, bills_list, [](int64_t i) { return i % 2 ? K_CTRL_PGDN : K_CTRL_PGUP; });
}

void BM_ListLocator(benchmark::State& state) {
  // a prefix growing one letter per key through the vendors; each key is one search
  static const char letters[] = "MBSTACRPDGHKLWFE";
  time_keys(state, bills_list, [](int64_t i) {
    int64_t k = i % 15;
    return k == 14 ? K_BACKSPACE : static_cast<KeyCode>(letters[(i / 15 + k) % 16]);
  });
}

int register_all() {
  for (int64_t n : gen::bench_sizes()) {
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> all[] = {{"ListOpen", BM_ListOpen},
                                               {"ListPgDn", BM_ListPgDn},
                                               {"ListCtrlPgDnPgUp", BM_ListCtrlPgDnPgUp},
                                               {"ListLocator", BM_ListLocator}};
    for (auto [name, fn] : all)
      benchmark::RegisterBenchmark(name, fn)->Arg(n)->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
  return 0;
}
const int registered = register_all();

}  // namespace
