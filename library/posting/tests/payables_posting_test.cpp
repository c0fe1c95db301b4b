/*
 * Runs APPOSTTOFILE on small data folders written byte by byte and reads back the ledger lines and
 * accrual files it leaves. writeCfg and writeInvoices set up the input, post runs the posting with
 * a fixed date, and lines decodes a result file. The cases cover final and preview mode, vendor
 * names, periods and file names, and the rule that unusable input empties KVAPTOGL.TRN and leaves
 * the accruals untouched. Amounts are given in cents but compared as raw values, which are a
 * hundred times larger: 10000 cents are 1000000 raw.
 */
#include "library/posting/payables_posting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_inv_rec.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "library/vendors/vendor_routines.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

// Differs from the check dates used below, so a line's date tells whether it came from the posting
// date or from a check.
constexpr DayNumber kToday = 39000;

// A checkDate of 0 makes an unpaid record, which accrual posting books as an accrual. Paid records
// all carry check 1001, so they stay separate lines through their date, account or description.
PayablesInvRec record(std::string vendor, DayNumber checkDate, std::string account,
                      std::int64_t cents) {
  PayablesInvRec r;
  r.VendorCode = std::move(vendor);
  r.CheckDate = checkDate;
  r.CheckNumber = checkDate ? "1001" : "";
  r.Account = std::move(account);
  r.Amount = Currency::fromCents(cents);
  return r;
}

class PayablesPosting : public ::testing::Test {
 protected:
  // KVAP.CFG as payables writes it: accounts, accrual option, period table.
  void writeCfg(bool accrual, std::int16_t current, std::vector<std::int16_t> breaks,
                std::size_t length = 1364) {
    // Zero-filled, so breaks that are not given read as 0.
    std::vector<std::uint8_t> b(length, 0);
    auto put = [&](std::size_t off, auto fn) {
      // Fields beyond a shortened length are skipped, which lets the tests write cut-off
      // configurations without running past the buffer.
      if (off + 2 <= length) fn();
    };
    if (length >= 148) {
      putText(Bytes(b), 140, 4, "200");
      putText(Bytes(b), 144, 4, "103");
    }
    put(156, [&] { putI16(Bytes(b), 156, accrual ? 1 : 0); });
    put(158, [&] { putI16(Bytes(b), 158, current); });
    for (std::size_t i = 0; i < breaks.size(); ++i) {
      // breaks[p] is the last record of period p, and the period starts one after breaks[p - 1].
      // With {0, 1, 3}, period 2 is records 2 to 3.
      put(160 + 2 * i, [&] { putI16(Bytes(b), 160 + 2 * i, breaks[i]); });
    }
    folder_.write("KVAP.CFG", b);
  }

  void writeInvoices(const std::vector<PayablesInvRec>& records) {
    std::vector<std::uint8_t> b(records.size() * PayablesInvRec::kLength);
    for (std::size_t i = 0; i < records.size(); ++i) {
      records[i].encode(Bytes(b).subspan(i * PayablesInvRec::kLength, PayablesInvRec::kLength));
    }
    folder_.write("KVAP.INV", b);
  }

  std::vector<LedgerTrnRec> lines(const std::string& name) {
    std::vector<std::uint8_t> b = folder_.read(name);
    std::vector<LedgerTrnRec> out;
    // A tail shorter than one line is passed over without notice, so tests that care about the
    // exact length look at the raw bytes.
    for (std::size_t off = 0; off + LedgerTrnRec::kLength <= b.size();
         off += LedgerTrnRec::kLength) {
      out.push_back(LedgerTrnRec::fromBytes(ConstBytes(b).subspan(off, LedgerTrnRec::kLength)));
    }
    return out;
  }

  void post(std::int32_t mode) { APPOSTTOFILE(folder_.path(), kToday, mode); }

  test_support::TempDataFolder folder_;
};

TEST_F(PayablesPosting, FinalAccrualPostingAndItsReversal) {
  writeCfg(true, 1, {0, 3});
  // The two ACME records share account 520 and merge into 15000 cents. With 2500 for account 530,
  // the payables account 200 takes the balance of -17500 cents, or -1750000 raw.
  writeInvoices({record("ACME", 0, "520", 10000), record("ACME", 0, "520", 5000),
                 record("BOLT", 0, "530", 2500)});
  post(-1);

  std::vector<std::uint8_t> raw = folder_.read("KVAPTOGL.TRN");
  // Three lines of 52 bytes.
  ASSERT_EQ(raw.size(), 156u);
  std::vector<LedgerTrnRec> batch = lines("KVAPTOGL.TRN");
  const std::pair<std::string, std::int64_t> expected[] = {
      {"520 ", 1500000}, {"530 ", 250000}, {"200 ", -1750000}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(batch[i].Description, "Accounts Payable     ");
    EXPECT_EQ(batch[i].Reference, "Accru");
    EXPECT_EQ(batch[i].TrnDate, kToday);
    EXPECT_EQ(batch[i].Account, expected[i].first);
    EXPECT_EQ(batch[i].Amount.raw(), expected[i].second);
  }
  // the new lines carry zero bytes in the fields the posting does not fill
  EXPECT_EQ(getI16(raw, 26), 0);
  EXPECT_EQ(getI32(raw, 48), 0);

  std::vector<LedgerTrnRec> acr = lines("KVAP.ACR");
  ASSERT_EQ(acr.size(), 3u);
  // The accrual file holds the same lines negated, the payables line included, so that the next
  // posting cancels this one.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(acr[i].Amount.raw(), -expected[i].second);
  EXPECT_FALSE(folder_.exists("KVAP.ACx")) << "there were no earlier accruals to keep";

  // next period: all paid; the reversals come first and the old accruals move to KVAP.ACx
  writeCfg(true, 1, {0, 2});
  // Both invoices are now paid. The batch is three reversals, two paid lines and one bank line,
  // six in all; the bank line takes -(15000 + 2500) cents.
  writeInvoices({record("ACME", 39010, "520", 15000), record("BOLT", 39011, "530", 2500)});
  post(-1);
  std::vector<LedgerTrnRec> next = lines("KVAPTOGL.TRN");
  ASSERT_EQ(next.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(next[i].Account, expected[i].first);
    EXPECT_EQ(next[i].Amount.raw(), -expected[i].second);
  }
  EXPECT_EQ(next[5].Reference, "BalCh");
  EXPECT_EQ(next[5].Amount.raw(), -1750000);
  // The new accrual file is written even with nothing to accrue; otherwise the next posting would
  // find no file after the rename to KVAP.ACx.
  EXPECT_EQ(folder_.read("KVAP.ACR").size(), 0u) << "no unpaid records, no accruals";
  EXPECT_EQ(lines("KVAP.ACx").size(), 3u);
}

TEST_F(PayablesPosting, PreviewLeavesTheAccrualFileAlone) {
  writeCfg(true, 1, {0, 1});
  writeInvoices({record("ACME", 0, "520", 10000)});
  // Two whole lines of filler: the preview needs a length it can divide into lines, and any
  // rewrite would change the bytes.
  std::vector<std::uint8_t> previous(2 * LedgerTrnRec::kLength, 'p');
  folder_.write("KVAP.ACR", previous);
  post(0);
  EXPECT_EQ(lines("KVAPTOGL.TRN").size(), 4u) << "two reversals, an accrual, the payables line";
  EXPECT_EQ(folder_.read("KVAP.ACR"), previous);
  EXPECT_FALSE(folder_.exists("KVAP.ACx"));

  // An absent accrual file counts as one without lines, so just the accrual and its payables line
  // remain.
  std::filesystem::remove(folder_.file("KVAP.ACR"));
  post(0);
  EXPECT_EQ(lines("KVAPTOGL.TRN").size(), 2u);
  EXPECT_TRUE(folder_.exists("KVAP.ACR")) << "an empty accrual file is started";
  EXPECT_EQ(folder_.read("KVAP.ACR").size(), 0u);
}

TEST_F(PayablesPosting, VendorNamesComeFromTheVendorIndex) {
  // Has to come before the posting, which takes names from the vendor index held by the process.
  ASSERT_EQ(APOPENVNDFILE(folder_.path()), -1);
  VendorRec acme;
  acme.Code = "ACME";
  acme.NameLine1 = "Acme Supply";
  APPUTNEWVND(acme);
  writeCfg(false, 2, {0, 1, 3});
  // OLD is record 1 and belongs to period 1. BOLT is never added as a vendor, so its line shows
  // the code instead of a name.
  writeInvoices({record("OLD", 38000, "520", 999), record("ACME", 39010, "520", 4000),
                 record("BOLT", 39011, "530", 2500)});
  post(-1);
  // Closed after the posting, since names are looked up while the lines are built.
  APCLOSEFILES();

  std::vector<LedgerTrnRec> batch = lines("KVAPTOGL.TRN");
  ASSERT_EQ(batch.size(), 3u) << "period 2 only";
  EXPECT_EQ(rtrimText(batch[0].Description), "Acme Supply");
  EXPECT_EQ(rtrimText(batch[1].Description), "BOLT");
  EXPECT_EQ(batch[2].Account, "103 ");
  // The bank line carries the latest check date of the period, not the posting date.
  EXPECT_EQ(batch[2].TrnDate, 39011);
  EXPECT_FALSE(folder_.exists("KVAP.ACR")) << "no accrual file without accrual posting";
}

// Data the posting cannot trust gives an empty batch and leaves the accruals as they were.
TEST_F(PayablesPosting, UnreadableDataPostsNothing) {
  // Each row spoils one thing and keeps the rest usable; 52 accrual bytes are one whole line, 53
  // are not. The configuration of 281 bytes still contains breaks 0 and 1 at bytes 160 to 163, so
  // it must be refused for its length, not for the period in use.
  struct Case {
    std::string what;
    std::int16_t current;
    std::vector<std::int16_t> breaks;
    std::size_t cfgLength;
    std::size_t acrBytes;
  } cases[] = {
      {"period 0", 0, {0, 2}, 1364, 52},
      {"period beyond the table", 61, {0, 2}, 1364, 52},
      {"negative break", 2, {0, -4, 2}, 1364, 52},
      {"period beyond the invoice file", 1, {0, 3}, 1364, 52},
      {"configuration without its period table", 1, {0, 2}, 281, 52},
      {"empty configuration", 1, {0, 2}, 0, 52},
      {"damaged accrual file", 1, {0, 2}, 1364, 53},
  };
  for (const auto& c : cases) {
    writeCfg(true, c.current, c.breaks, c.cfgLength);
    // One unpaid and one paid record would both give lines, so an empty batch can only mean that
    // the posting was refused.
    writeInvoices({record("ACME", 0, "520", 10000), record("ACME", 38000, "520", 100)});
    std::vector<std::uint8_t> acr(c.acrBytes, 'a');
    folder_.write("KVAP.ACR", acr);
    folder_.write("KVAPTOGL.TRN", std::vector<std::uint8_t>(52, 'x'));  // a stale batch
    post(-1);
    // The stale batch is emptied, not deleted: a caller that goes on to read the file finds it
    // without lines.
    EXPECT_TRUE(folder_.exists("KVAPTOGL.TRN")) << c.what;
    EXPECT_EQ(folder_.read("KVAPTOGL.TRN").size(), 0u) << c.what;
    EXPECT_EQ(folder_.read("KVAP.ACR"), acr) << c.what;
    EXPECT_FALSE(folder_.exists("KVAP.ACx")) << c.what;
  }
}

TEST_F(PayablesPosting, FilesHeldElsewherePostNothing) {
  writeCfg(true, 1, {0, 1});
  writeInvoices({record("ACME", 0, "520", 10000)});
  for (const char* held : {"KVAP.INV", "KVAP.CFG"}) {
    // Another open handle on the file is enough to make the posting's own open fail.
    RecordFile holder = RecordFile::open(folder_.file(held), 1, RecordFile::Mode::ReadWrite);
    ASSERT_TRUE(holder.isOpen());
    post(-1);
    EXPECT_EQ(folder_.read("KVAPTOGL.TRN").size(), 0u) << held;
    // The posting gives up before the accrual step, so not even an empty accrual file appears.
    EXPECT_FALSE(folder_.exists("KVAP.ACR")) << held;
  }
}

TEST_F(PayablesPosting, EmptyPeriodGivesAnEmptyBatch) {
  // Period 2 runs from record 2 to record 1. Such a range is a valid empty period, not an error,
  // and the unpaid record of period 1 must not be accrued.
  writeCfg(true, 2, {0, 1, 1});
  writeInvoices({record("ACME", 0, "520", 10000)});
  post(-1);
  EXPECT_EQ(folder_.read("KVAPTOGL.TRN").size(), 0u);
  EXPECT_EQ(folder_.read("KVAP.ACR").size(), 0u);
}

TEST_F(PayablesPosting, ExistingFilesAreFoundWithoutRegardToCase) {
  writeCfg(false, 1, {0, 1});
  writeInvoices({record("ACME", 38000, "520", 100)});
  std::filesystem::rename(folder_.file("KVAP.INV"), folder_.file("kvap.inv"));
  std::filesystem::rename(folder_.file("KVAP.CFG"), folder_.file("Kvap.Cfg"));
  post(0);
  // The paid line and its bank line. Had either renamed file been missed, the batch would be
  // empty.
  EXPECT_EQ(lines("KVAPTOGL.TRN").size(), 2u);
}

}  // namespace
}  // namespace brisko
