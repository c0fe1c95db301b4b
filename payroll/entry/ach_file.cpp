/*
 * Builds the text of a direct-deposit file from one batch: file and batch headers, a line for each
 * entry, the two control lines and filler. achLines gathers count, hash and credit total while it
 * writes the entries, because both control lines repeat them, and achFileText joins the result.
 * Fields are found by position, so each must keep its exact width.
 */
#include "payroll/entry/ach_file.h"

#include <cctype>
#include <cstdlib>

#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

// A number right-justified in `width` digits; only the last `width` digits are kept.
std::string digits(std::int64_t value, std::size_t width) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (s.size() >= width) return s.substr(s.size() - width);
  return std::string(width - s.size(), '0') + s;
}

std::string yymmdd(DayNumber day) { return formatDate(day, "yymmdd"); }

// The raw value counts ten-thousandths: 12.34 is 123400 and gives 1234 cents.
std::int64_t cents(Currency amount) { return amount.roundedToCents().raw() / 100; }

std::string ssnText(std::int32_t key) {
  // Leading zeros are restored before the split: 1234567 becomes 001-23-4567.
  const std::string d = digits(key, 9);
  return d.substr(0, 3) + "-" + d.substr(3, 2) + "-" + d.substr(5, 4);
}

}  // namespace

std::string companyIdOf(const std::string& federalId) {
  std::string id;
  for (char c : federalId) {
    if (std::isdigit(static_cast<unsigned char>(c)) && id.size() < 9) id += c;
  }
  return fixedText(id, 9);
}

std::vector<std::string> achLines(const AchBatch& b) {
  const std::string r = fixedText(b.routing, 9);
  const std::string r8 = r.substr(0, 8);
  const std::string f9 = companyIdOf(b.federalId);
  const std::string effective = yymmdd(b.effective);
  std::vector<std::string> lines;
  lines.push_back("101 " + r + " " + r + yymmdd(b.today) + digits(b.minutesNow / 60, 2) +
                  digits(b.minutesNow % 60, 2) + "1094101" + std::string(54, ' '));
  // Originator status 1: a company's own batch sent through its bank, as banks check it.
  lines.push_back("5220" + fixedText(b.employerName, 16) + std::string(20, ' ') + "1" + f9 + "PPDPayroll   " +
                  effective + effective + "   " + "1" + r8 + "0000001");
  std::int64_t count = 0, hash = 0, credit = 0;
  for (const AchEntry& e : b.entries) {
    ++count;
    const std::int64_t amount = cents(e.amount);
    const std::string routing = digits(std::llabs(e.routing), 9);
    credit += amount;
    // The hash adds the first eight digits and leaves out the ninth, the check digit: 123456789
    // adds 12345678. The control lines keep the sum's last ten digits.
    hash += std::stoll(routing.substr(0, 8));
    // The sign of the routing number picks the transaction code, 32 for savings and 22 for
    // checking; the number itself is written without it.
    lines.push_back("6" + std::string(e.routing < 0 ? "32" : "22") + routing + fixedText(trimText(e.account), 17) +
                    digits(amount, 10) + ssnText(e.employeeKey) + "    " + fixedText(e.name, 22) + "  " + "0" + r8 +
                    digits(count, 7));
  }
  lines.push_back("8220" + digits(count, 6) + digits(hash, 10) + std::string(12, '0') + digits(credit, 12) + "1" +
                  f9 + std::string(25, ' ') + r8 + "0000001");
  // Rounds the count + 4 header, entry and control lines up to whole tens: 6 entries fill one
  // block exactly, while 7 make 11 lines, so two blocks with nine filler lines.
  const std::int64_t blocks = (count + 3) / 10 + 1;
  lines.push_back("9000001" + digits(blocks, 6) + digits(count, 8) + digits(hash, 10) + std::string(12, '0') +
                  digits(credit, 12) + std::string(39, ' '));
  while (static_cast<std::int64_t>(lines.size()) < blocks * 10) lines.emplace_back(kAchLineLength, '9');
  return lines;
}

std::string achFileText(const AchBatch& batch) {
  std::string text;
  for (const std::string& line : achLines(batch)) text += line + "\r\n";
  return text;
}

}  // namespace brisko::payroll
