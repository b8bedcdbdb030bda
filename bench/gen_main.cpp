// tallyvane-gen DIR N [SEED]: writes a generated book of about N transactions into DIR.
//
// DIR is created when missing and must not hold data files yet. The book ends on a fixed date
// and depends only on N and the seed (default 1), never on the clock. Prints what it wrote and
// how long planning and writing took; exits 1 with a message on bad arguments or any failure.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "gen/generate.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: tallyvane-gen DIR N [SEED]\n"
                         "  writes a consistent book of about N transactions into DIR\n");
    return 1;
  }
  char* end = nullptr;
  long long n = std::strtoll(argv[2], &end, 10);
  if (*end != '\0' || n < 1) {
    std::fprintf(stderr, "tallyvane-gen: N must be a whole number of at least 1, not \"%s\"\n", argv[2]);
    return 1;
  }
  unsigned long long seed = 1;
  if (argc == 4) {
    seed = std::strtoull(argv[3], &end, 10);
    if (*end != '\0') {
      std::fprintf(stderr, "tallyvane-gen: SEED must be a whole number, not \"%s\"\n", argv[3]);
      return 1;
    }
  }
  try {
    gen::BookStats s = gen::generate_book(argv[1], n, seed);
    std::printf("%s: %lld transactions (%lld bills, %lld receipts; %lld unpaid, %lld undeposited)\n",
                argv[1], static_cast<long long>(s.transactions), static_cast<long long>(s.bills),
                static_cast<long long>(s.receipts), static_cast<long long>(s.open_bills),
                static_cast<long long>(s.open_receipts));
    std::printf("  %lld bank-book lines, %lld statements, %lld accounts, %lld vendors, %lld templates, "
                "%lld loans\n",
                static_cast<long long>(s.bank_lines), static_cast<long long>(s.statements),
                static_cast<long long>(s.accounts), static_cast<long long>(s.vendors),
                static_cast<long long>(s.templates), static_cast<long long>(s.loans));
    std::printf("  planned in %.2f s, written in %.2f s\n", s.plan_seconds, s.write_seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallyvane-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
