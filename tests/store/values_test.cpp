// Dates and money: the value rules every file and screen relies on.
#include <gtest/gtest.h>

#include "store/date.h"
#include "store/money.h"

// Two-digit years are windowed: 00 to 68 become 2000 to 2068 and 69 to 99 become 1969 to 1999.
// Four-digit years are taken as written, so 0026 and 1800 are refused as out of range rather than
// mapped. 1900 is not a leap year, but 2000 is.
TEST(Dates, EntryTable) {
  struct Case { const char* text; bool ok; int m, d, y; };
  const Case cases[] = {
      {"12/12/26", true, 12, 12, 2026},   // two-digit year 26 is this century, not 1926
      {"1/5/68", true, 1, 5, 2068},       {"1/5/69", true, 1, 5, 1969},
      {"01/01/00", true, 1, 1, 2000},     {"12/31/99", true, 12, 31, 1999},
      {"2/29/2024", true, 2, 29, 2024},   {"2/29/00", true, 2, 29, 2000},
      {"02/29/1900", false, 0, 0, 0},     {"2/29/25", false, 0, 0, 0},
      {"02/30/25", false, 0, 0, 0},       {"13/01/25", false, 0, 0, 0},
      {"0/10/25", false, 0, 0, 0},        {"4/31/25", false, 0, 0, 0},
      {"1/1/025", false, 0, 0, 0},        {"1-1-25", false, 0, 0, 0},
      {"1/1", false, 0, 0, 0},            {"abc", false, 0, 0, 0},
      {"123/1/25", false, 0, 0, 0},       {"1/1/1800", false, 0, 0, 0},
      {"1/1/0026", false, 0, 0, 0},       {"1/1/0000", false, 0, 0, 0},  // four digits: not windowed
  };
  for (const Case& c : cases) {
    auto d = parse_date(c.text);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
    // The fields are checked only when both sides agree that a date was parsed; a disagreement has
    // already failed on the line above.
    if (d && c.ok) {
      EXPECT_EQ(date_month(*d), c.m) << c.text;
      EXPECT_EQ(date_day(*d), c.d) << c.text;
      EXPECT_EQ(date_year(*d), c.y) << c.text;
    }
  }
  // Blank input is not a parse failure: it yields the value 0, which means no date.
  EXPECT_EQ(parse_date("   "), Date{0});
}

// Day 1 is 1/1/1801, so 0 stays free to mean no date. The empty date formats as eight spaces, the
// same width as MM/DD/YY.
TEST(Dates, DayNumbersAreConsecutiveAndZeroIsNoDate) {
  EXPECT_EQ(date_of(1, 1, 1801), 1);
  EXPECT_EQ(date_of(3, 1, 2024) - date_of(2, 28, 2024), 2);  // leap day between
  EXPECT_EQ(date_of(3, 1, 2023) - date_of(2, 28, 2023), 1);
  EXPECT_EQ(date_of(1, 1, 2027) - date_of(1, 1, 2026), 365);
  EXPECT_EQ(date_day(0), 0);
  EXPECT_EQ(date_month(0), 0);
  EXPECT_EQ(date_year(0), 0);
  EXPECT_EQ(format_date(0), "        ");
  EXPECT_EQ(format_date(date_of(1, 5, 2026)), "01/05/26");
  EXPECT_EQ(format_date(date_of(12, 31, 1999)), "12/31/99");
}

// Out-of-range parts carry over. Month 13 is January of the next year, and day 0 is the last day
// of the month before: 3/0/2024 gives 2/29/2024. A year of 26 is windowed to 2026. A date before
// the first day gives 0.
TEST(Dates, DateOfRollsOverLikeACalendar) {
  EXPECT_EQ(date_of(13, 15, 2026), date_of(1, 15, 2027));
  EXPECT_EQ(date_of(0, 1, 2026), date_of(12, 1, 2025));
  EXPECT_EQ(date_of(-11, 1, 2026), date_of(1, 1, 2025));
  EXPECT_EQ(date_of(4, 31, 2026), date_of(5, 1, 2026));
  EXPECT_EQ(date_of(3, 0, 2024), date_of(2, 29, 2024));
  EXPECT_EQ(date_of(6, 1, 26), date_of(6, 1, 2026));
  EXPECT_EQ(date_of(1, 1, 1800), 0);
}

// At most two decimals are accepted. Commas are allowed only in the whole part, and surrounding
// spaces are ignored. A value too large for the cents count is refused.
TEST(Money, ParseTable) {
  struct Case { const char* text; bool ok; int64_t cents; };
  const Case cases[] = {
      {"0", true, 0},          {"12", true, 1200},           {"12.5", true, 1250},
      {".05", true, 5},        {"-0.07", true, -7},          {"1,234.56", true, 123456},
      {" 99999.99 ", true, 9999999}, {"+3", true, 300},      {"1.234", false, 0},
      {"", false, 0},          {"-", false, 0},              {".", false, 0},
      {"1.2.3", false, 0},     {"12a", false, 0},            {"1.2,3", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    auto m = Money::parse(c.text);
    EXPECT_EQ(m.has_value(), c.ok) << c.text;
    if (m && c.ok) {
      EXPECT_EQ(m->cents(), c.cents) << c.text;
    }
  }
}

// Grouping commas appear unless format(false) is used. INT64_MIN still formats exactly.
// from_double rounds half away from zero, so 10.005, though stored just below, becomes 1001 cents.
TEST(Money, FormatAndRounding) {
  EXPECT_EQ(Money::from_cents(0).format(), "0.00");
  EXPECT_EQ(Money::from_cents(5).format(), "0.05");
  EXPECT_EQ(Money::from_cents(-123456789).format(), "-1,234,567.89");
  EXPECT_EQ(Money::from_cents(99999999999).format(), "999,999,999.99");
  EXPECT_EQ(Money::from_cents(100000).format(false), "1000.00");
  EXPECT_EQ(Money::from_cents(INT64_MIN).format(false), "-92233720368547758.08");
  EXPECT_EQ(Money::from_double(10.005).cents(), 1001);   // half away from zero...
  EXPECT_EQ(Money::from_double(-0.125).cents(), -13);
  EXPECT_EQ(Money::from_double(0.1 + 0.2).cents(), 30);  // ...and no binary noise
}

// The capacity counts digits including the two cents digits, and the sign is not counted. With 7
// digits the limit is ±99999.99, which is 9999999 cents.
TEST(Money, Capacities) {
  EXPECT_TRUE(fits(Money::from_cents(9999999), 7));
  EXPECT_FALSE(fits(Money::from_cents(10000000), 7));
  EXPECT_FALSE(fits(Money::from_cents(-10000000), 7));
  EXPECT_TRUE(fits(Money::from_cents(999999999), 9));
  EXPECT_FALSE(fits(Money::from_cents(1000000000), 9));
  EXPECT_TRUE(fits(Money::from_cents(-99999999999), 11));
  EXPECT_FALSE(fits(Money::from_cents(100000000000), 11));
  EXPECT_TRUE(fits(Money::from_cents(99999), 5));
  // sums stay exact: a million cents added one by one
  Money sum;
  for (int i = 0; i < 1000000; ++i) sum += Money::from_cents(1);
  EXPECT_EQ(sum.cents(), 1000000);
}
