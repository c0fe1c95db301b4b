// Certificates made once per test run with the openssl command: a CA the client is told to
// trust, a server certificate for 127.0.0.1 signed by it, and one signed by a CA nobody trusts.
#pragma once

#include <string>

namespace brisko::mail::testing {

struct TlsFiles {
  std::string certificate;  // PEM
  std::string key;          // PEM
};

struct TestCertificates {
  std::string trustedCa;   // PEM of the CA to trust
  TlsFiles server;         // for 127.0.0.1, signed by trustedCa
  TlsFiles untrusted;      // for 127.0.0.1, signed by another CA
  bool made = false;
};

// Made on first use in a folder that lasts for the process.
const TestCertificates& testCertificates();

}  // namespace brisko::mail::testing
