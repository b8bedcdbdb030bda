// Day numbers over std::chrono civil dates.
#include "store/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
using namespace std::chrono;

// kDayZero is day 0, which makes 1 January 1801 day 1.
constexpr sys_days kDayZero = sys_days{year{1800} / December / 31};

int window_year(int y) {
  // With this window, 69 becomes 1969 and 68 becomes 2068; negative years and years from 100 up
  // pass through unchanged.
  if (y >= 0 && y < 100) return y >= 69 ? 1900 + y : 2000 + y;
  return y;
}

year_month_day civil(Date d) { return year_month_day{kDayZero + days{d}}; }
}  // namespace

Date date_of(int month, int day, int yr) {
  yr = window_year(yr);
  // Normalise the month first, then let the day count roll across month ends.
  int m0 = month - 1;
  // For month 13, m0 is 12, so y is yr + 1 and m is 1. For month 0, m0 is -1, which gives -((11 +
  // 1) / 12) = -1, so y is yr - 1 and m is 12.
  int y = yr + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  int m = m0 - (y - yr) * 12 + 1;
  if (y < 1801 || y > 9999) return 0;
  sys_days first = sys_days{year{y} / static_cast<unsigned>(m) / 1};
  // The day is added as an offset from the first of the month, so April 31 is April 1 plus 30
  // days, which is May 1.
  long n = (first - kDayZero).count() + (day - 1);
  if (n < 1 || n > (sys_days{year{9999} / December / 31} - kDayZero).count()) return 0;
  return static_cast<Date>(n);
}

// The date 0 is answered before `civil` runs, so it never yields 31 December 1800.
int date_day(Date d) { return d == 0 ? 0 : static_cast<int>(static_cast<unsigned>(civil(d).day())); }
int date_month(Date d) {
  return d == 0 ? 0 : static_cast<int>(static_cast<unsigned>(civil(d).month()));
}
int date_year(Date d) { return d == 0 ? 0 : static_cast<int>(civil(d).year()); }

bool valid_date(int month, int day, int yr) {
  yr = window_year(yr);
  // These range checks run before the unsigned casts so the casts cannot wrap; ok() then rejects
  // days such as 02/30.
  if (yr < 1801 || yr > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  return year_month_day{year{yr} / static_cast<unsigned>(month) / static_cast<unsigned>(day)}.ok();
}

Date system_today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return date_of(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
}

std::string format_date(Date d) {
  if (d == 0) return "        ";
  char buf[16];
  // Only the last two digits of the year are kept, so 2026 prints as "26".
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", date_month(d), date_day(d), date_year(d) % 100);
  return buf;
}

std::optional<Date> parse_date(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return Date{0};
  int part[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int i = 0;
  for (char c : t) {
    if (c == '/') {
      // A third slash is refused here, before `i` could index past `part`. For example, "2/5/26"
      // gives the parts {2, 5, 26} with {1, 1, 2} digits.
      if (++i > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      part[i] = part[i] * 10 + (c - '0');
      ++digits[i];
    } else {
      return std::nullopt;
    }
  }
  // Exactly two slashes are required, so "12/12" (i == 1) is refused.
  if (i != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
      (digits[2] != 2 && digits[2] != 4))
    return std::nullopt;
  // Only a two-digit year is windowed: 0026 is the year 26, outside the calendar we keep.
  if (digits[2] == 4 && part[2] < 100) return std::nullopt;
  if (!valid_date(part[0], part[1], part[2])) return std::nullopt;
  return date_of(part[0], part[1], part[2]);
}
