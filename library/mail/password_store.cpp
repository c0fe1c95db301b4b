/*
 * Keeps one mail password per server and login, in the keyring or in a tab-separated file. Each
 * public call first builds a normalised key, and that key alone decides what matches. A lookup or
 * save tries the keyring first and falls back to the file, while forgetting works on both. Nothing
 * is held in memory between calls: the file is read afresh and rewritten whole. Texts are
 * Windows-1252 here and in the file, and become UTF-8 only on the way to libsecret.
 */
#include "library/mail/password_store.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/system/special_folders.h"
#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/cp1252.h"

namespace brisko::mail {

namespace {

struct Key {
  std::string server;  // trimmed, lower case: host names know no case
  std::string login;   // trimmed
};

// Only A to Z are folded, so bytes above 127 stay as they are in any locale. "POP.X.com" and
// "pop.x.com" give one key, but "Ann" and "ann" stay two logins.
Key keyOf(const std::string& server, const std::string& login) {
  Key k{trimText(server), trimText(login)};
  for (char& c : k.server) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return k;
}

// --- the keyring -------------------------------------------------------------------------

bool keyringWanted() {
  const char* store = std::getenv("BRISKO_PASSWORD_STORE");
  if (store && std::string(store) == "file") return false;
  // Without a session bus there is no Secret Service; asking would only try to start one.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A variable that is set but empty counts as no bus.
  return bus && *bus;
}

const SecretSchema* schema() {
  // Lookups match the schema name and both attributes, so renaming one of them would leave
  // passwords already stored unfindable. The entry with a null name ends the list.
  static const SecretSchema s = {
      "org.brisko.MailPassword",
      SECRET_SCHEMA_NONE,
      {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"login", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

bool keyringLookup(const Key& k, std::string& password) {
  if (!keyringWanted()) return false;
  GError* error = nullptr;
  const std::string server = cp1252ToUtf8(k.server), login = cp1252ToUtf8(k.login);
  // Null means no match or an error; both give false, which sends storedPassword on to the file.
  // The attribute pairs must end with nullptr.
  gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "server", server.c_str(), "login",
                                             login.c_str(), nullptr);
  if (error) g_error_free(error);
  if (!found) return false;
  password = utf8ToCp1252(found);
  secret_password_free(found);
  return true;
}

bool keyringStore(const Key& k, const std::string& password) {
  if (!keyringWanted()) return false;
  GError* error = nullptr;
  const std::string server = cp1252ToUtf8(k.server), login = cp1252ToUtf8(k.login);
  const std::string label = "Brisko Accounting POP3 password for " + login + " at " + server;
  const std::string secret = cp1252ToUtf8(password);
  // An item with the same attributes is replaced, so saving again leaves no second entry.
  const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                 nullptr, &error, "server", server.c_str(), "login", login.c_str(),
                                                 nullptr);
  if (error) g_error_free(error);
  return ok;
}

void keyringClear(const Key& k) {
  if (!keyringWanted()) return;
  GError* error = nullptr;
  const std::string server = cp1252ToUtf8(k.server), login = cp1252ToUtf8(k.login);
  secret_password_clear_sync(schema(), nullptr, &error, "server", server.c_str(), "login", login.c_str(), nullptr);
  if (error) g_error_free(error);
}

// --- the file: one "server<TAB>login<TAB>password" line each --------------------------------

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // The backslash is escaped too, else a password holding a backslash followed by "t" would
      // come back with a tab.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char c = text[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

struct Line {
  Key key;
  std::string password;
};

std::vector<Line> readFile() {
  std::ifstream in(passwordFilePath(), std::ios::binary);
  std::vector<Line> lines;
  for (std::string text; std::getline(in, text);) {
    std::vector<std::string> f;
    std::istringstream fields(text);
    // Split at the raw tabs first and unescape afterwards; the other way round, a tab inside a
    // password would split it.
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(unescaped(field));
    // Other lines are skipped and so vanish at the next rewrite. An empty password leaves "server,
    // tab, login, tab", which getline splits into two fields, so it reads as no entry.
    if (f.size() == 3) lines.push_back({{f[0], f[1]}, f[2]});
  }
  return lines;
}

bool writeFile(const std::vector<Line>& lines) {
  const std::string folder = system::userConfigFolder();
  std::error_code ec;
  // Only a folder created here gets mode 0700; an existing one keeps its own.
  if (!std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
  }
  const std::string path = passwordFilePath();
  // The file exists with mode 0600 before anything is written, so the rewrite keeps that mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open counts only for a new file, so an existing one is narrowed here.
  const bool privateMode = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!privateMode) return false;
  std::string text;
  for (const Line& l : lines) {
    text += escaped(l.key.server) + "\t" + escaped(l.key.login) + "\t" + escaped(l.password) + "\n";
  }
  // The negation turns atomicRewrite's failure value into false.
  return !atomicRewrite(path, ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool sameKey(const Key& a, const Key& b) { return a.server == b.server && a.login == b.login; }

bool fileForget(const Key& k) {
  std::vector<Line> lines = readFile();
  const std::size_t before = lines.size();
  std::erase_if(lines, [&](const Line& l) { return sameKey(l.key, k); });
  // With nothing to remove the file is not touched, nor created.
  return lines.size() == before || writeFile(lines);
}

}  // namespace

std::string passwordFilePath() { return system::userConfigFolder() + "/mail-passwords"; }

std::string storedPassword(const std::string& server, const std::string& login) {
  const Key k = keyOf(server, login);
  std::string password;
  if (keyringLookup(k, password)) return password;
  for (const Line& l : readFile()) {
    if (sameKey(l.key, k)) return l.password;
  }
  return "";
}

bool savePassword(const std::string& server, const std::string& login, const std::string& password) {
  const Key k = keyOf(server, login);
  // A copy left in the file would hold an older password, which storedPassword would return
  // whenever the keyring does not answer.
  if (keyringStore(k, password)) {
    fileForget(k);  // one place only
    return true;
  }
  std::vector<Line> lines = readFile();
  // storedPassword takes the first match, so an old line left in place would hide the new one.
  std::erase_if(lines, [&](const Line& l) { return sameKey(l.key, k); });
  lines.push_back({k, password});
  return writeFile(lines);
}

void forgetPassword(const std::string& server, const std::string& login) {
  const Key k = keyOf(server, login);
  keyringClear(k);
  fileForget(k);
}

}  // namespace brisko::mail
