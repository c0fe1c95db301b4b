/*
 * Turns ledger records into a list of a bank account's checks and deposits, works out the
 * reconciled balance, and keeps the reconciliation in a small text file. Items travel as tabbed
 * text: recItemText writes it, parseRec reads it, and sorting, exact matching and saving rely on
 * that one form. matchOutstanding pairs the items from readRecFile with the list from
 * buildCheckList, so the list has to be built first. The functions share no state between calls.
 */
#include "ledger/bank_rec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ledger/trn_entry.h"
#include "runtime/atomic_write.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::ledger {

namespace {

Currency amountOf(const std::string& text) { return Currency::fromDouble(val(text)).roundedToCents(); }

}  // namespace

std::string recItemText(const RecItem& item) {
  return item.reference + "\t" + item.date + "\t" + formatNumber(item.amount, "0.00");
}

RecItem parseRec(const std::string& text) {
  RecItem item;
  item.reference = text.substr(0, 5);
  const std::size_t tab = text.find('\t');
  std::string amount;
  // A line without tabs has fixed columns: the date begins at offset 7 and the amount takes the
  // last 14 characters. A shorter line is read whole as the amount.
  if (tab == std::string::npos) {
    item.date = text.size() > 7 ? trimText(text.substr(7, 10)) : "";
    amount = text.size() > 14 ? text.substr(text.size() - 14) : text;
  } else {
    // A run of tabs counts as one separator, and a text that stops after the date gives an empty
    // amount.
    std::size_t p = text.find_first_not_of('\t', tab);
    if (p == std::string::npos) p = text.size();
    item.date = trimText(text.substr(p, 8));
    p = text.find('\t', p);
    if (p != std::string::npos) p = text.find_first_not_of('\t', p);
    amount = p == std::string::npos ? "" : text.substr(p);
  }
  item.amount = amountOf(trimText(amount));
  return item;
}

CheckList buildCheckList(const TrnSource& trn, std::int32_t first, std::int32_t last, const std::string& bank,
                         const std::string& dateFmt) {
  CheckList out;
  std::vector<std::string> listed;
  const std::string key = padAccount(bank);
  std::string ref, date;
  Currency sum;
  bool started = false;
  LedgerTrnRec rec;
  // The extra pass at last + 1 supplies a made-up record that closes the final group; without it
  // the last item would be lost. An unreadable record is skipped and does not end its group.
  for (std::int32_t n = first; n <= last + 1; ++n) {
    const bool end = n > last;
    if (end) {
      rec = LedgerTrnRec{};
      rec.Reference = "dEL";
    } else if (!trn.read(n, rec)) {
      continue;
    }
    const std::string d = end ? "" : formatDate(rec.TrnDate, dateFmt);
    if (!started || rec.Reference != ref || d != date) {
      if (started && sum != Currency{}) {
        out.items.push_back({ref, date, sum});
        listed.push_back(ref);
      }
      ref = rec.Reference;
      date = d;
      sum = Currency{};
      started = true;
    }
    if (end) break;
    // In a balanced entry the other accounts' lines offset the bank's: 60.00 and 40.00 against
    // -100.00 give one item of 100.00, while an entry that misses the bank sums to 0 and drops
    // out.
    if (padAccount(rec.Account) != key) {
      sum += rec.Amount;
    } else if (rec.Amount > Currency{} && sum == Currency{} && val(rec.Reference) > 0 &&
               std::find(out.suspects.begin(), out.suspects.end(), rec.Reference) == out.suspects.end()) {
      out.suspects.push_back(rec.Reference);
    }
  }
  // Suspects are gathered before their group is complete, so a reference that was listed after all
  // is taken out here.
  std::erase_if(out.suspects, [&](const std::string& s) {
    return std::find(listed.begin(), listed.end(), s) != listed.end();
  });
  std::stable_sort(out.items.begin(), out.items.end(),
                   [](const RecItem& a, const RecItem& b) { return recItemText(a) < recItemText(b); });
  return out;
}

std::string suspectMessage(const std::vector<std::string>& suspects) {
  if (suspects.empty()) return "";
  std::string text = "The following check(s):\n";
  for (const std::string& s : suspects) text += trimText(s) + " ";
  return text + "\nmay have been posted to the bank account by mistake.";
}

Currency glBalance(const LedgerCoaRec& account, const TrnSource& trn, const PeriodBreaks& breaks, int currentPeriod) {
  Currency total = account.BalanceForward;
  if (currentPeriod < 1 || currentPeriod > kLedgerMaxPeriods) return total;
  const std::string key = padAccount(account.Account);
  // Period breaks are record numbers. The smaller of the break and the record count keeps the loop
  // inside the file.
  const std::int32_t last = std::min<std::int32_t>(breaks[currentPeriod], trn.recordCount());
  LedgerTrnRec rec;
  for (std::int32_t n = 1; n <= last; ++n) {
    if (trn.read(n, rec) && padAccount(rec.Account) == key) total += rec.Amount;
  }
  return total;
}

Reconciled reconcile(const std::array<std::string, 6>& amounts, Currency outstanding, Currency ledger) {
  Reconciled r;
  // Adjustments are added with their sign: 1000.00 and -5.00 less 200.00 outstanding gives 795.00,
  // which balances against a ledger of 795.00.
  for (const std::string& a : amounts) r.reconciled += amountOf(a);
  r.reconciled -= outstanding;
  r.difference = r.reconciled - ledger;
  return r;
}

bool RecFile::empty() const {
  for (const std::string& d : descriptions) {
    if (!trimText(d).empty()) return false;
  }
  for (const std::string& a : amounts) {
    if (amountOf(a) != Currency{}) return false;
  }
  return outstanding.empty();
}

std::string reconciliationFileName(const std::string& account, const std::string& configuredBank) {
  if (padAccount(account) == padAccount(configuredBank)) return "KVGL.REC";
  return trimText(account) + ".REC";
}

bool usableBankAccount(const std::string& account) {
  const std::string a = trimText(account);
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  return !a.empty() && a != "." && a != ".." && a.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<RecFile> readRecFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  RecFile rec;
  std::string line;
  for (int n = 0; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    if (n < 5) {
      rec.descriptions[static_cast<std::size_t>(n)] = line;
    } else if (n < 11) {
      const Currency v = amountOf(line);
      rec.amounts[static_cast<std::size_t>(n - 5)] = trimText(line).empty() ? "" : formatNumber(v, "0.00");
    } else if (!line.empty()) {
      // Rewriting each item through parseRec brings tabless lines into the form that
      // matchOutstanding compares.
      rec.outstanding.push_back(recItemText(parseRec(line)));
    }
  }
  return rec;
}

FileError saveRecFile(const std::string& path, const RecFile& rec) {
  if (rec.empty()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return {};
  }
  std::string text;
  auto line = [&text](const std::string& value) { text += "\"" + value + "\"\r\n"; };
  for (const std::string& d : rec.descriptions) line(d);
  for (const std::string& a : rec.amounts) line(a);
  for (const std::string& o : rec.outstanding) line(o);
  return atomicRewrite(path, ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Matched matchOutstanding(const std::vector<std::string>& outstanding, const std::vector<RecItem>& list) {
  Matched m;
  m.selected.assign(list.size(), false);
  for (const std::string& text : outstanding) {
    const RecItem item = parseRec(text);
    std::string kept = recItemText(item);
    Currency amount = item.amount;
    bool found = false;
    // The exact text is tried first, and a selected entry is passed over, so two identical items
    // claim two separate entries.
    for (std::size_t i = 0; i < list.size() && !found; ++i) {
      if (!m.selected[i] && recItemText(list[i]) == kept) found = m.selected[i] = true;
    }
    // If 100.00 was saved and the entry now reads 120.00, the new text and amount replace the old
    // ones.
    for (std::size_t i = 0; i < list.size() && !found; ++i) {
      if (!m.selected[i] && list[i].reference == item.reference && list[i].date == item.date) {
        kept = recItemText(list[i]);
        amount = list[i].amount;
        found = m.selected[i] = true;
      }
    }
    // An item found nowhere in the list is still kept and counted, as with a check from an earlier
    // period.
    m.outstanding.push_back(kept);
    m.total += amount;
  }
  return m;
}

}  // namespace brisko::ledger
