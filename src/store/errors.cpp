// The texts of the record layer's error numbers (errors.h).
#include "store/errors.h"

// Maps each error number of errors.h to its fixed text; the record layer's fail() copies this text
// into err_text and then adds a field name or engine message after it.
const char* store_error::text(int number) {
  switch (number) {
    case kFileNotFound: return "FILE NOT FOUND";
    case kAccessDenied: return "ACCESS DENIED";
    case kNotAvailable: return "RECORD NOT AVAILABLE";
    case kEndOfFile: return "END OF FILE";
    case kNotFound: return "RECORD NOT FOUND";
    case kDuplicateKey: return "CREATES DUPLICATE KEY";
    case kRebuildKeys: return "KEY FILE MUST BE REBUILT";
    case kWrongLayout: return "FILE LAYOUT DOES NOT MATCH";
    case kNotADataFile: return "NOT A DATA FILE OR WRONG KEY";
    case kValueTooWide: return "VALUE DOES NOT FIT FIELD";
    case kNotOpen: return "FILE IS NOT OPEN";
    case kAlreadyExists: return "FILE ALREADY EXISTS";
    case kDiskError: return "DISK ERROR";
    case kBusy: return "FILE IS LOCKED BY ANOTHER PROGRAM";
    case kDamaged: return "FILE IS DAMAGED AND CANNOT BE REBUILT";
    // Zero and any number not listed give the empty string, which is what a successful operation
    // shows.
    default: return "";
  }
}
