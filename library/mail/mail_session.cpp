#include "library/mail/mail_session.h"

namespace brisko::mail {

MailSession& mailSession() {
  // Never destroyed: a socket must not outlive the application object it was made under.
  static MailSession* session = new MailSession;
  return *session;
}

}  // namespace brisko::mail
