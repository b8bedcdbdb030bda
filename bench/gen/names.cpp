// Name pools for generated books (see names.h): fixed word tables combined under an Rng.
#include "gen/names.h"

#include <cctype>
#include <set>

namespace gen {
namespace {

// First words of vendor names; make_vendor_names joins one with a trade and a suffix, and with the
// longest entries of the three tables ("Tri-County", "Equipment Rental", "Associates") the full
// name is 38 characters, so the 40-character cut does not shorten these tables' names.
const char* const kFirstWords[] = {
    "Acme",     "Allied",   "Apex",     "Atlas",     "Baker",    "Beacon",   "Benson",
    "Birch",    "Blue Sky", "Bradley",  "Cardinal",  "Carter",   "Cedar",    "Central",
    "Coastal",  "Collins",  "Crown",    "Delta",     "Diamond",  "Dixon",    "Eagle",
    "Eastside", "Elm",      "Empire",   "Evans",     "Fairway",  "Falcon",   "Fisher",
    "Franklin", "Frontier", "Garcia",   "Gateway",   "Golden",   "Granite",  "Harbor",
    "Harris",   "Hartley",  "Highland", "Hudson",    "Keystone", "Lakeside", "Liberty",
    "Lincoln",  "Madison",  "Maple",    "Marshall",  "Metro",    "Midwest",  "Miller",
    "Morgan",   "Nelson",   "Northern", "Oakridge",  "Pacific",  "Parker",   "Patriot",
    "Pinnacle", "Pioneer",  "Prairie",  "Premier",   "Quality",  "Redwood",  "Reliable",
    "Riverside","Rocky",    "Sanders",  "Sierra",    "Silver",   "Summit",   "Sunrise",
    "Superior", "Taylor",   "Tri-County","United",   "Valley",   "Victory",  "Walker",
    "Westfield","Wilson",   "Windsor",
};

const char* const kTrades[] = {
    "Office Supply",   "Paper Products",  "Lumber",          "Hardware",       "Electric",
    "Plumbing",        "Fuel Oil",        "Trucking",        "Freight Lines",  "Printing",
    "Insurance",       "Telephone",       "Water Works",     "Gas & Light",    "Auto Parts",
    "Tire Center",     "Janitorial",      "Uniform Rental",  "Packaging",      "Steel",
    "Chemical",        "Computer Sales",  "Software",        "Courier",        "Advertising",
    "Sign Company",    "Landscaping",     "Security",        "Catering",       "Medical Supply",
    "Tool & Die",      "Welding",         "Glass",           "Paint",          "Roofing",
    "Equipment Rental","Waste Removal",   "Consulting",      "Legal Services", "Accounting",
};

const char* const kSuffixes[] = {"Co.", "Inc.", "Corp.", "Ltd.", "& Sons", "Supply", "Group",
                                 "Company", "LLC", "Associates"};

const char* const kGiven[] = {"Ann",   "Bob",   "Carl",  "Dana", "Ed",    "Fran", "Gus",
                              "Hal",   "Ida",   "Jack",  "Kay",  "Lou",   "Mae",  "Ned",
                              "Olga",  "Pat",   "Quinn", "Rita", "Sam",   "Tess", "Vic",
                              "Walt",  "Yvonne","Zack"};
const char* const kFamily[] = {"Adams",  "Brown",  "Clark",  "Davis",  "Ellis",  "Foster",
                               "Grant",  "Hayes",  "Irwin",  "Jones",  "King",   "Lewis",
                               "Moore",  "Nolan",  "Owens",  "Price",  "Reed",   "Stone",
                               "Turner", "Vance",  "Wade",   "Young"};
const char* const kFirms[] = {"Shop", "Store", "Farm", "Mart", "Cafe", "Motors", "Builders",
                              "Clinic", "Bakery", "Hotel", "Dental", "Garage"};

const char* const kExpenseHeads[] = {
    "Rent",           "Utilities",      "Telephone",      "Office Supplies", "Postage",
    "Freight In",     "Freight Out",    "Repairs",        "Maintenance",     "Insurance",
    "Advertising",    "Travel",         "Meals",          "Fuel",            "Vehicle Expense",
    "Wages",          "Payroll Taxes",  "Benefits",       "Legal Fees",      "Accounting Fees",
    "Consulting",     "Software",       "Computer Equip", "Dues & Subscr",   "Training",
    "Bank Charges",   "Interest Exp",   "Licenses",       "Property Tax",    "Cleaning",
    "Security",       "Uniforms",       "Small Tools",    "Materials",       "Raw Stock",
    "Packaging",      "Resale Goods",   "Parts",          "Lumber",          "Hardware",
    "Paint",          "Chemicals",      "Equipment Rent", "Waste Removal",   "Printing",
    "Donations",      "Gifts",          "Entertainment",  "Commissions",     "Royalties",
};
const char* const kReceiptHeads[] = {
    "Sales",          "Retail Sales",   "Wholesale",      "Service Income",  "Repair Income",
    "Consulting Inc", "Rental Income",  "Interest Inc",   "Commission Inc",  "Refunds Rec'd",
    "Freight Billed", "Install Income", "Parts Sales",    "Labor Income",    "Contract Income",
    "Misc Income",    "Royalty Income", "Training Inc",   "Warranty Inc",    "Late Fees",
};
const char* const kQualifiers[] = {"Shop", "Office", "Store", "Plant", "North", "South",
                                   "East", "West", "Fleet", "Admin", "Field", "Yard"};

// Keeps only letters and digits, upper-cased, so "Tri-County" gives "TRICOUNTY" and "Gas & Light"
// gives "GASLIGHT"; vendor abbreviations are built from these.
std::string upper_letters(const std::string& s) {
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Picks a uniformly drawn entry: between is inclusive at both ends, so N - 1 is the last valid
// index.
template <size_t N>
const char* pick(Rng& rng, const char* const (&table)[N]) {
  return table[rng.between(0, N - 1)];
}

// heads, then the "head - qualifier" combinations that fit 20 characters, each kept once.
template <size_t N>
std::vector<std::string> account_names(const char* const (&heads)[N], int count) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  auto add = [&](const std::string& s) {
    if (s.size() <= 20 && seen.insert(s).second) out.push_back(s);
  };
  for (size_t h = 0; h < N && static_cast<int>(out.size()) < count; ++h) add(heads[h]);
  for (const char* q : kQualifiers)
    for (size_t h = 0; h < N && static_cast<int>(out.size()) < count; ++h)
      add(std::string(heads[h]) + " - " + q);
  for (int i = 1; static_cast<int>(out.size()) < count; ++i)
    add(std::string(heads[i % N]).substr(0, 14) + " " + std::to_string(i));
  return out;
}

}  // namespace

// Draws until count distinct full names exist, and a duplicate full name is drawn again. The
// abbreviation base is at most 6 + 3 = 9 characters, so its first form is the whole base. On a
// clash a number replaces its tail to keep 10 characters. For example "ALLIEDLUM" becomes
// "ALLIEDLUM2", and at k = 10 it becomes "ALLIEDLU10". The loop stops at the first number not yet
// used.
std::vector<VendorName> make_vendor_names(Rng& rng, int count) {
  std::vector<VendorName> out;
  std::set<std::string> abbrevs;
  std::set<std::string> fulls;
  while (static_cast<int>(out.size()) < count) {
    std::string first = pick(rng, kFirstWords);
    std::string trade = pick(rng, kTrades);
    std::string full = first + " " + trade + " " + pick(rng, kSuffixes);
    if (full.size() > 40) full.resize(40);
    if (!fulls.insert(full).second) continue;
    // First word and trade initials, then a number when that is taken: short and recognisable.
    std::string base = upper_letters(first).substr(0, 6) + upper_letters(trade).substr(0, 3);
    std::string abbr = base.substr(0, 10);
    for (int k = 2; abbrevs.count(abbr); ++k) {
      std::string num = std::to_string(k);
      abbr = base.substr(0, 10 - num.size()) + num;
    }
    abbrevs.insert(abbr);
    out.push_back({abbr, full});
  }
  return out;
}

// Half the names are "Given Family", half "Family Firm". Each is cut to 15 characters and trailing
// spaces are trimmed. A duplicate gets a number from 2 to 98 taken from the count of names so far,
// for example with 10 seen "Ann Adams" becomes "Ann Adams 12", still at most 15 characters. If
// that too is taken, the whole name is drawn again.
std::vector<std::string> make_payer_names(Rng& rng, int count) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  while (static_cast<int>(out.size()) < count) {
    std::string name;
    if (rng.chance(0.5))
      name = std::string(pick(rng, kGiven)) + " " + pick(rng, kFamily);
    else
      name = std::string(pick(rng, kFamily)) + " " + pick(rng, kFirms);
    if (name.size() > 15) name.resize(15);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (seen.count(name)) {
      std::string num = std::to_string(seen.size() % 97 + 2);
      name = name.substr(0, 14 - num.size()) + " " + num;
      if (seen.count(name)) continue;
    }
    seen.insert(name);
    out.push_back(name);
  }
  return out;
}

// Account descriptions use no Rng, so the same count always gives the same list in the same order.
std::vector<std::string> expense_account_names(int count) { return account_names(kExpenseHeads, count); }
std::vector<std::string> receipt_account_names(int count) { return account_names(kReceiptHeads, count); }

// Built once on first call and returned by reference, so every caller sees the same vector and may
// index it by a drawn position.
const std::vector<std::string>& bill_notes() {
  static const std::vector<std::string> notes = {
      "Net 30",        "Partial shipment",          "Back order to follow",
      "Price per quote", "Call before paying",      "Includes freight",
      "Second notice", "Disputed line 3 - credit due", "Annual renewal",
      "Approved by office manager", "Discount 2% 10 days", "Replaces invoice voided"};
  return notes;
}
// Same pattern as bill_notes: one static list, shared by reference across calls.
const std::vector<std::string>& receipt_notes() {
  static const std::vector<std::string> notes = {
      "Paid in full",       "Partial payment",      "Deposit on order",
      "Balance due on delivery", "Check held 2 days", "Final payment",
      "Retainer",           "Paid at counter"};
  return notes;
}
// Same pattern again, a single static list of check notes shared by every call.
const std::vector<std::string>& check_reasons() {
  static const std::vector<std::string> reasons = {
      "Invoices this month", "Account current",  "Per statement",
      "Final payment",       "Monthly service",  "Order on account"};
  return reasons;
}

}  // namespace gen
