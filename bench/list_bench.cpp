// Speed of the list engine on generated books of 10k, 100k and 1M transactions, in-process with
// drawing to the virtual terminal included: opening a list over a key range, PgDn, Ctrl-PgDn /
// Ctrl-PgUp and a locator search. Each figure is the time from one key being handed to the list
// to the list asking for the next one (the list's whole work for that key, the screen refresh
// included), measured with the terminal's read hook. The list is a bills-by-vendor list of 13
// rows like the "All bills" screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

#include "gen/bench_books.h"
#include "screen/list_engine.h"
#include "screen/screen.h"
#include "screen/session.h"
#include "screen/terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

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

// A session over the benchmark's private copy of a generated book.
struct Bench {
  VirtualTerminal vt;
  Screen scr{vt};
  std::unique_ptr<Session> s;
  explicit Bench(int64_t n) {
    s = std::make_unique<Session>(scr, gen::scratch_book(n));
    if (File* f = s->open_or_create_all()) throw std::runtime_error(f->error_text());
  }
  void run_list_until_keys_end() {
    s->EXP.TYPE = "E";
    s->ACTION_CODE = 2;
    try {
      run_list(*s, bills_by_vendor());
    } catch (const ScriptEnded&) {
    }
  }
};

void BM_ListOpen(benchmark::State& state) {
  Bench b(state.range(0));
  for (auto _ : state) {
    auto t0 = Clock::now();
    b.run_list_until_keys_end();  // fills and draws the first page, then waits for a key
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
  }
}

// Times every key of an endless script fed one key at a time (so no key is ever waiting, and
// the locator searches on each): the feeder runs when the list asks for a key, so the time
// between two feeds is the list's work for one key.
void time_keys(benchmark::State& state, const std::function<KeyCode(int64_t)>& key_no) {
  Bench b(state.range(0));
  bool measuring = false;
  int64_t i = 0;
  Clock::time_point t0;
  b.vt.on_empty([&] {
    auto now = Clock::now();
    if (measuring) state.SetIterationTime(std::chrono::duration<double>(now - t0).count());
    measuring = state.KeepRunning();
    if (measuring) b.vt.push_key(key_no(i++));
    t0 = Clock::now();
  });
  b.run_list_until_keys_end();
}

void BM_ListPgDn(benchmark::State& state) {
  // forward through the range; at its end back to the first page and on again
  time_keys(state, [](int64_t i) { return i % 500 == 499 ? K_CTRL_PGUP : K_PGDN; });
}

void BM_ListCtrlPgDnPgUp(benchmark::State& state) {
  time_keys(state, [](int64_t i) { return i % 2 ? K_CTRL_PGDN : K_CTRL_PGUP; });
}

void BM_ListLocator(benchmark::State& state) {
  // a prefix growing one letter per key through the vendors; each key is one search
  static const char letters[] = "MBSTACRPDGHKLWFE";
  time_keys(state, [](int64_t i) {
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
