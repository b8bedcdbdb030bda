// Parsing, rounding and formatting of exact cent amounts.
#include "store/money.h"

#include <cmath>
#include <limits>

Money Money::from_double(double value) {
  // Scales to cents before rounding, so llround's half-away-from-zero rule acts on the cent:
  // -0.125 becomes -12.5 and then -13 cents.
  return from_cents(static_cast<int64_t>(std::llround(value * 100.0)));
}

std::optional<Money> Money::parse(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  bool neg = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    neg = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  int64_t whole = 0, frac = 0;
  int frac_digits = -1;  // -1: no point seen
  bool any_digit = false;
  for (char c : t) {
    if (c == '.') {
      if (frac_digits >= 0) return std::nullopt;
      frac_digits = 0;
    } else if (c == ',') {
      // Commas are accepted anywhere before the point and simply skipped, so "1,2,3" reads as 123;
      // after the point they are refused.
      if (frac_digits >= 0) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      if (frac_digits >= 0) {
        if (++frac_digits > 2) return std::nullopt;
        frac = frac * 10 + (c - '0');
      } else {
        // Refuses another whole digit once whole*10+9 could pass max/100, which keeps whole*100
        // below within int64_t.
        if (whole > (std::numeric_limits<int64_t>::max() / 100 - 9) / 10) return std::nullopt;
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  // A single decimal counts tens of cents: ".5" gives frac 5, then 50 cents.
  if (frac_digits == 1) frac *= 10;
  int64_t c = whole * 100 + frac;
  return from_cents(neg ? -c : c);
}

std::string Money::format(bool commas) const {
  // Work on the magnitude as unsigned so even the most negative value formats.
  uint64_t mag = cents_ < 0 ? 0 - static_cast<uint64_t>(cents_) : static_cast<uint64_t>(cents_);
  std::string whole = std::to_string(mag / 100);
  std::string out = cents_ < 0 ? "-" : "";
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: 1234567 gets
    // commas before positions 1 and 4, giving "1,234,567".
    if (commas && i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  unsigned f = static_cast<unsigned>(mag % 100);
  out += '.';
  out += static_cast<char>('0' + f / 10);
  out += static_cast<char>('0' + f % 10);
  return out;
}
