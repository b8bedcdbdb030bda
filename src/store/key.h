// A key of a data file: an ordered index over some fields of one record layout.
//
// `fields` are indexes into the layout's field list (layouts.h), in key order. The stored index
// is those components followed by the record pointer, so records with equal key values come in
// pointer (entry) order. Only `unique` keys refuse a second record with the same value (error 40).
// The key objects themselves are the constants of layouts.h (EXP_SUPPLY_ACC, ACC_ACC_KEY, ...).
#pragma once

#include <string_view>
#include <vector>

struct Key {
  std::string_view name;    // "EXP:UNPAIDS"
  int file;                 // index of the file in opening order: 0 TRANSACT ... 5 FILLIN2
  std::vector<int> fields;  // field indexes of the layout, in key order
  bool unique = false;
};
