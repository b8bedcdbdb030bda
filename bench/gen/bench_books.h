// Generated books for the benchmarks, made once and kept between runs.
//
// Books are generated into a cache folder beside the benchmark binary (bench-data/N; the
// environment variable TV_BENCH_DATA names another folder) with a fixed seed, and reused while
// their ".complete" marker names the same generator version and seed. Writing benchmarks work on
// a scratch copy made once per run and size and removed at exit, so the cache never changes.
// TV_BENCH_SIZES picks the sizes ("10000" for a quick run; default "10000,100000,1000000").
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gen {

// The cached book of about n transactions, generated when missing or out of date.
std::filesystem::path cached_book(int64_t n);
// A private copy of that book that a benchmark may change.
std::filesystem::path scratch_book(int64_t n);
// The book sizes to benchmark.
std::vector<int64_t> bench_sizes();

}  // namespace gen
