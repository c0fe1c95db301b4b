// The one client every generated folder belongs to, so that the programs' folders fit together:
// the same business, address and ids in each program's configuration, one ledger chart.
#pragma once

namespace brisko::bench {

inline constexpr const char* kClientName = "Benchmark Books";
inline constexpr const char* kClientStreet = "100 Main Street";
inline constexpr const char* kClientCityStateZip = "Springfield, IL 62701";
inline constexpr const char* kClientFederalId = "36-1234567";
inline constexpr const char* kClientStateId = "1234-5678";
inline constexpr const char* kClientState = "IL";

}  // namespace brisko::bench
