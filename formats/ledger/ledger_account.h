// Ledger account numbers: 4 characters, left-aligned, blank-padded on the right and
// compared on all four ("10" is "10  ", a different account from "  10").
#pragma once

#include <string>
#include <string_view>

namespace brisko {

inline constexpr std::size_t kLedgerAccountWidth = 4;

// The account a typed number denotes: padded with blanks to 4 characters, or cut to 4
// as the prompts' 4-character fields take it.
std::string ledgerAccount(std::string_view typed);

}  // namespace brisko
