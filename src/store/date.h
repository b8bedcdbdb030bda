// Dates as day numbers: day 1 is 1 January 1801 and every later day counts one up, so the
// difference of two dates is the number of days between them. 0 means "no date" and sorts before
// every real date. Built on std::chrono civil dates; supported years are 1801 to 9999.
//
// Two-digit years (entry, and date_of with a year below 100) are windowed: 69-99 mean 19yy and
// 00-68 mean 20yy, so 12/12/26 is 2026, not 1926.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using Date = int32_t;

// The date of month/day/year. Out-of-range months and days roll over the way a calendar does
// (month 13 is January of the next year, April 31 is May 1, day 0 is the last day of the month
// before), so callers can step through months. Gives 0 for a result outside 1801-9999.
Date date_of(int month, int day, int year);
// Day (1-31), month (1-12) and four-digit year of a date; each 0 for the date 0.
int date_day(Date d);
int date_month(Date d);
int date_year(Date d);
// True when month/day/year names a real calendar day (years as typed are windowed first).
bool valid_date(int month, int day, int year);
// Today by the system clock, in local time.
Date system_today();

// "mm/dd/yy", or eight blanks for 0.
std::string format_date(Date d);
// What a user types: "m/d/yy" or "m/d/yyyy" (one or two digits for month and day). Blank text is
// the date 0. An impossible date (02/30/25) or any other text is nullopt.
std::optional<Date> parse_date(std::string_view text);
