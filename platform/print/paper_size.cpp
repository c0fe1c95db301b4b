#include "platform/print/paper_size.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdlib>

namespace brisko::print {

Paper paperOfLocale(const std::string& localeName) {
  // The C locale's own paper is A4, yet a machine left at C is as likely to print on Letter.
  if (localeName.empty() || localeName == "C" || localeName == "POSIX" || localeName.starts_with("C.")) {
    return Paper::Letter;
  }
  const locale_t locale = ::newlocale(LC_PAPER_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return Paper::Letter;
  // The paper's width in millimetres comes back in place of a text pointer.
  const auto widthMm = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  ::freelocale(locale);
  return widthMm == 210 ? Paper::A4 : Paper::Letter;
}

Paper localePaper() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return paperOfLocale(value);
  }
  return Paper::Letter;
}

}  // namespace brisko::print
