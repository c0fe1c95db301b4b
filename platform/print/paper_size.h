// The paper a job gets when nobody chose one: the paper of the user's locale.
#pragma once

#include <string>

namespace brisko::print {

enum class Paper { Letter, A4 };

// A4 where the locale's paper is 210 mm wide, US Letter otherwise: the C and POSIX locales, an
// unknown locale and en_US give Letter.
Paper paperOfLocale(const std::string& localeName);
// The locale the paper follows: LC_ALL, else LC_PAPER, else LANG.
Paper localePaper();

}  // namespace brisko::print
