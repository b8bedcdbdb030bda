// Field descriptions shared by the record layouts, the keyed record layer and the list engine.
//
// A field is named like "EXP:AMOUNT" (file prefix, colon, field). Its kind says how it is held:
// Text is UTF-8 of at most `width` characters (right-trimmed in memory, space-padded on disk);
// Short and Long are 16- and 32-bit signed integers (dates are Long day numbers); Money is exact
// cents with `width` digits of capacity (7, 9, 11, or 5 for the interest rate). A FieldValue holds
// a text as std::string and every number (short, long, cents) as int64_t.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

enum class FieldKind { Text, Short, Long, Money };

struct FieldInfo {
  std::string_view name;  // "EXP:AMOUNT"
  FieldKind kind;
  int width;              // characters for Text, digits for Money, 0 for Short/Long
};

using FieldValue = std::variant<std::string, int64_t>;
