// Timing screens in-process for the benchmarks: a Session over the private copy of a generated
// book, drawing to the virtual terminal, and two ways to time a screen procedure (a list run as
// the main menu runs it):
//   time_open  the time from calling it to its first request for a key (filling and drawing the
//              first page included);
//   time_keys  the time of each key of an endless script, fed one key at a time so that no key
//              is ever waiting (the locator then searches on every key): the feeder runs when
//              the screen asks for a key, so the time between two feeds is its work for one key.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

#include "gen/bench_books.h"
#include "gen/generate.h"
#include "screen/screen.h"
#include "screen/session.h"
#include "screen/terminal.h"

namespace bench {

using Clock = std::chrono::steady_clock;
using Proc = std::function<void(Session&)>;

struct ScreenBench {
  VirtualTerminal vt;
  Screen scr{vt};
  std::unique_ptr<Session> s;
  explicit ScreenBench(int64_t n) {
    s = std::make_unique<Session>(scr, gen::scratch_book(n));
    s->today = [] { return gen::book_end_date(); };
    if (File* f = s->open_or_create_all()) throw std::runtime_error(f->error_text());
  }
  // Runs a procedure as the main menu does (ACTION_CODE 2) until the scripted keys run out.
  void run(const Proc& proc) {
    s->ACTION_CODE = 2;
    try {
      proc(*s);
    } catch (const ScriptEnded&) {
    }
  }
};

inline double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

inline void time_open(benchmark::State& state, const Proc& proc,
                      const std::function<void(Session&)>& prepare = nullptr) {
  ScreenBench b(state.range(0));
  for (auto _ : state) {
    if (prepare) prepare(*b.s);
    auto t0 = Clock::now();
    b.run(proc);
    state.SetIterationTime(seconds_since(t0));
  }
}

inline void time_keys(benchmark::State& state, const Proc& proc,
                      const std::function<KeyCode(int64_t)>& key_no,
                      const std::function<void(Session&)>& prepare = nullptr) {
  ScreenBench b(state.range(0));
  if (prepare) prepare(*b.s);
  bool measuring = false;
  int64_t i = 0;
  Clock::time_point t0;
  b.vt.on_empty([&] {
    if (measuring) state.SetIterationTime(seconds_since(t0));
    measuring = state.KeepRunning();
    if (measuring) b.vt.push_key(key_no(i++));
    t0 = Clock::now();
  });
  b.run(proc);
}

}  // namespace bench
