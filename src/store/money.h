// Money: an exact amount in integer cents (64-bit), never a double.
//
// A money field of a record has a capacity: DECIMAL(p,2) holds at most p digits, so its largest
// magnitude is 10^p - 1 cents (p = 7: 99,999.99; 9: 9,999,999.99; 11: 999,999,999.99; the
// interest rate is p = 5: 999.99). `fits` says whether a value can be stored in such a field;
// the record layer refuses to store one that cannot, so nothing is ever wrapped or truncated.
// Sums are exact. Only the loan payment is computed in double and rounded with `from_double`.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Money {
 public:
  constexpr Money() = default;
  static constexpr Money from_cents(int64_t c) { Money m; m.cents_ = c; return m; }
  // Rounds half away from zero to the cent.
  static Money from_double(double value);
  // Parses what a user types: optional minus, digits with optional thousands commas, an optional
  // point with up to two decimals ("1,234.5", "-0.07", ".5", "12"). Anything else is nullopt.
  static std::optional<Money> parse(std::string_view text);

  constexpr int64_t cents() const { return cents_; }
  double to_double() const { return static_cast<double>(cents_) / 100.0; }
  constexpr bool is_zero() const { return cents_ == 0; }

  // "1,234.56" / "-1,234.56" / "0.00"; without commas when `commas` is false.
  std::string format(bool commas = true) const;

  constexpr Money operator-() const { return from_cents(-cents_); }
  constexpr Money operator+(Money o) const { return from_cents(cents_ + o.cents_); }
  constexpr Money operator-(Money o) const { return from_cents(cents_ - o.cents_); }
  constexpr Money& operator+=(Money o) { cents_ += o.cents_; return *this; }
  constexpr Money& operator-=(Money o) { cents_ -= o.cents_; return *this; }
  constexpr auto operator<=>(const Money&) const = default;

 private:
  int64_t cents_ = 0;
};

// The largest magnitude, in cents, of a DECIMAL(digits,2) field.
constexpr int64_t money_limit(int digits) {
  int64_t p = 1;
  for (int i = 0; i < digits; ++i) p *= 10;
  return p - 1;
}
constexpr bool fits(Money m, int digits) {
  int64_t lim = money_limit(digits);
  return m.cents() <= lim && m.cents() >= -lim;
}
