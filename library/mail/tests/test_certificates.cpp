/*
 * Makes two unrelated CA and server certificate pairs with the openssl command and hands out their
 * file paths. The first call of testCertificates does the work and later calls get the same
 * result. A failure is reported through `made` alone, so callers have to check it before they use
 * the paths.
 */
#include "library/mail/tests/test_certificates.h"

#include <QtCore/QProcess>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace brisko::mail::testing {

namespace {

bool openssl(const std::vector<std::string>& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  p.start(QStringLiteral("openssl"), list);
  // Also false when the command could not be started at all.
  if (!p.waitForFinished(120000)) return false;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A CA and a server certificate for 127.0.0.1 signed by it, named by `stem`.
bool makeChain(const std::string& dir, const std::string& stem, TlsFiles& server, std::string& caFile) {
  const std::string ca = dir + stem + "-ca";
  const std::string srv = dir + stem + "-server";
  const std::string ext = dir + stem + "-ext.cnf";
  brisko::testing::writeFile(ext,
                             "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                             "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
  // "-nodes" leaves the keys unencrypted, so nothing asks for a passphrase.
  const std::vector<std::string> ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  std::vector<std::string> caArgs = {"req", "-x509"};
  caArgs.insert(caArgs.end(), ecKey.begin(), ecKey.end());
  caArgs.insert(caArgs.end(), {"-keyout", ca + ".key", "-out", ca + ".pem", "-days", "3", "-subj",
                               "/CN=Brisko " + stem + " test CA"});
  std::vector<std::string> reqArgs = {"req"};
  reqArgs.insert(reqArgs.end(), ecKey.begin(), ecKey.end());
  reqArgs.insert(reqArgs.end(), {"-keyout", srv + ".key", "-out", srv + ".csr", "-subj", "/CN=127.0.0.1"});
  // Signing needs the CA's files and the request, so the order is fixed and a failed step skips
  // the rest.
  const bool ok = openssl(caArgs) && openssl(reqArgs) &&
                  openssl({"x509", "-req", "-in", srv + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
                           "-CAcreateserial", "-out", srv + ".pem", "-days", "3", "-extfile", ext});
  // The paths are filled in even after a failure; only the returned value tells whether the files
  // are usable.
  server = {srv + ".pem", srv + ".key"};
  caFile = ca + ".pem";
  return ok;
}

}  // namespace

const TestCertificates& testCertificates() {
  static TestCertificates certs = [] {
    // Kept for the whole run: servers of every test use the files.
    static brisko::testing::TempFolder dir;
    TestCertificates c;
    std::string otherCa;
    c.made = makeChain(dir.path(), "trusted", c.server, c.trustedCa) &&
             makeChain(dir.path(), "unknown", c.untrusted, otherCa);
    return c;
  }();
  return certs;
}

}  // namespace brisko::mail::testing
