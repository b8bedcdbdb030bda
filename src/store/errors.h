// The error numbers and texts of the keyed record layer, all in one place.
//
// Every File operation leaves one of these in error()/error_text(); success leaves 0 and "".
// The numbers callers test (2, 33, 34, 35, 40, 46) are fixed; the others are ours and only
// shown, never tested by procedures. kValueTooWide's text is followed by the field name
// ("VALUE DOES NOT FIT FIELD EXP:AMOUNT"); kDiskError's by the storage engine's own message.
#pragma once

namespace store_error {
constexpr int kNone = 0;
constexpr int kFileNotFound = 2;         // "FILE NOT FOUND"
constexpr int kAccessDenied = 5;         // "ACCESS DENIED": no permission to read and write the file
constexpr int kNotAvailable = 33;        // "RECORD NOT AVAILABLE": put/remove without a current record
constexpr int kEndOfFile = 34;           // "END OF FILE": next/previous/skip ran out of records
constexpr int kNotFound = 35;            // "RECORD NOT FOUND"
constexpr int kDuplicateKey = 40;        // "CREATES DUPLICATE KEY"
constexpr int kRebuildKeys = 46;         // "KEY FILE MUST BE REBUILT"
constexpr int kWrongLayout = 47;         // "FILE LAYOUT DOES NOT MATCH"
constexpr int kNotADataFile = 90;        // "NOT A DATA FILE OR WRONG KEY"
constexpr int kValueTooWide = 91;        // "VALUE DOES NOT FIT FIELD " + field name
constexpr int kNotOpen = 92;             // "FILE IS NOT OPEN"
constexpr int kAlreadyExists = 93;       // "FILE ALREADY EXISTS": create() never overwrites books
constexpr int kDiskError = 94;           // "DISK ERROR: " + engine message
constexpr int kBusy = 95;                // "FILE IS LOCKED BY ANOTHER PROGRAM"
constexpr int kDamaged = 96;             // "FILE IS DAMAGED AND CANNOT BE REBUILT"

// The text of a number above (without the field name or engine message); "" for 0 and unknowns.
const char* text(int number);
}  // namespace store_error
