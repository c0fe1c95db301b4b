// Ledger data folders for the tests that run KVGL as a program: KVGL.CFG, KVGL.COA and
// KVGL.TRN written as the program keeps them, and read back after a run.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"

namespace brisko::ledger::e2e {

// A text's lines without their CR LF or LF ends.
inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline takes the LF as an end, so "a\r\n\r\nb" gives "a", "" and "b", a closing LF adds no
  // empty last line, and an empty text gives no lines.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

inline LedgerCfgRec defaultCfg() { return LedgerCfgRec::fromBytes(upgradeLedgerCfg({})); }

// The file name is appended as it stands, so data must end with a path separator.
inline void writeCfg(const std::string& data, const LedgerCfgRec& cfg) {
  const std::vector<std::uint8_t> raw = cfg.encode();
  testing::writeFile(data + "KVGL.CFG", std::string(raw.begin(), raw.end()));
}

// Records are joined with no header or separator, the layout readTrn steps through. The
// configuration is written last from the defaults, so a test that wants other fields must change
// KVGL.CFG afterwards.
inline void writeLedger(const std::string& data, const std::vector<LedgerCoaRec>& chart,
                        const std::vector<LedgerTrnRec>& entries, const PeriodBreaks& breaks, int current) {
  std::string coa;
  for (const LedgerCoaRec& a : chart) {
    const auto b = a.encode();
    coa.append(b.begin(), b.end());
  }
  testing::writeFile(data + "KVGL.COA", coa);
  std::string trn;
  for (const LedgerTrnRec& e : entries) {
    const auto b = e.encode();
    trn.append(b.begin(), b.end());
  }
  testing::writeFile(data + "KVGL.TRN", trn);
  LedgerCfgRec cfg = defaultCfg();
  cfg.CompanyNameHead = "Lakeside Books";
  cfg.PeriodBreaks = breaks;
  cfg.CurrentPeriod = static_cast<std::int16_t>(current);
  writeCfg(data, cfg);
}

inline LedgerCfgRec readCfg(const std::string& data) {
  const std::string raw = testing::readFile(data + "KVGL.CFG");
  // EXPECT is used because ASSERT cannot stand in a function that returns a value. A file of the
  // wrong size marks the test failed and gives a default record, and the caller's own checks still
  // run.
  EXPECT_EQ(raw.size(), LedgerCfgRec::kLength);
  if (raw.size() != LedgerCfgRec::kLength) return {};
  return LedgerCfgRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
}

inline std::vector<LedgerTrnRec> readTrn(const std::string& data) {
  const std::string raw = testing::readFile(data + "KVGL.TRN");
  std::vector<LedgerTrnRec> out;
  // The bound tests the end of the record, so no read passes the end of raw. Bytes at the end that
  // do not fill a record are left out, and an empty file gives an empty list.
  for (std::size_t off = 0; off + LedgerTrnRec::kLength <= raw.size(); off += LedgerTrnRec::kLength) {
    out.push_back(LedgerTrnRec::fromBytes(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + off, LedgerTrnRec::kLength)));
  }
  return out;
}

}  // namespace brisko::ledger::e2e
