/*
 * Carries text lines to and from a mail server over one socket, plain or TLS. parseServer turns
 * the typed server name into an address, open connects to it, and startTls can later upgrade a
 * plain connection. Calls block until they finish or the time limit passes. Received bytes collect
 * in buffer_, which readLine cuts into lines, so it must be emptied whenever the connection
 * changes.
 */
#include "library/mail/mail_connection.h"

#include <netdb.h>
#include <sys/socket.h>

#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>
#include <cstdlib>

namespace brisko::mail {

namespace {

// No server line is this long; a peer that sends more without a line end is not a mail server.
constexpr std::size_t kMaxLine = 64 * 1024;

QSslConfiguration tlsConfiguration() {
  QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
  // The file's certificates are added to the default ones and do not replace them; an unset or
  // empty variable changes nothing.
  if (const char* extra = std::getenv("BRISKO_EXTRA_CA_FILE"); extra && *extra) {
    conf.addCaCertificates(QString::fromLocal8Bit(extra), QSsl::Pem);
  }
  conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
  return conf;
}

// A handshake error names the certificate problem more exactly than the socket's general text, so
// the first one is preferred.
std::string reasonOf(const QSslSocket& socket) {
  const auto errors = socket.sslHandshakeErrors();
  if (!errors.isEmpty()) return errors.first().errorString().toStdString();
  return socket.errorString().toStdString();
}

}  // namespace

// " mx:465 " gives host mx, port 465 and tlsAtOnce. An IPv6 address needs its brackets, since
// otherwise the first colon is taken as the start of the port.
std::optional<ServerAddress> parseServer(std::string_view text, std::uint16_t defaultPort) {
  const std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::nullopt;
  text = text.substr(b, text.find_last_not_of(' ') - b + 1);
  ServerAddress a;
  std::string_view portText;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    a.host = std::string(text.substr(1, close - 1));
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      portText = rest.substr(1);
    }
  } else if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    a.host = std::string(text.substr(0, colon));
    portText = text.substr(colon + 1);
  } else {
    a.host = std::string(text);
  }
  if (a.host.empty()) return std::nullopt;
  a.port = defaultPort;
  // The test for a closing colon catches "mx:", which has an empty port text and would otherwise
  // quietly get the default port.
  if (!portText.empty() || text.back() == ':') {
    // Five digits at most keep the sum below 100000, so it cannot overflow.
    if (portText.empty() || portText.size() > 5) return std::nullopt;
    unsigned port = 0;
    for (char c : portText) {
      if (c < '0' || c > '9') return std::nullopt;
      port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    a.port = static_cast<std::uint16_t>(port);
  }
  a.tlsAtOnce = a.port == 465 || a.port == 995;
  return a;
}

// Defined here, where QSslSocket is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
MailConnection::MailConnection() = default;
MailConnection::~MailConnection() { close(); }

// Drops an earlier connection first, so the object can be reused. After a failure no socket is
// left, and host_ still holds the name tried.
bool MailConnection::open(const ServerAddress& server, std::string& why) {
  close();
  host_ = server.host;
  socket_ = std::make_unique<QSslSocket>();
  socket_->setSslConfiguration(tlsConfiguration());
  const QString host = QString::fromStdString(server.host);
  if (server.tlsAtOnce) {
    socket_->connectToHostEncrypted(host, server.port);
    if (!socket_->waitForEncrypted(kMailTimeoutMs)) {
      why = reasonOf(*socket_);
      close();
      return false;
    }
    return true;
  }
  socket_->connectToHost(host, server.port);
  if (!socket_->waitForConnected(kMailTimeoutMs)) {
    why = socket_->errorString().toStdString();
    close();
    return false;
  }
  return true;
}

// A failed handshake leaves the socket in place, unlike open; the caller has to close it. Without
// a socket, why stays untouched.
bool MailConnection::startTls(std::string& why) {
  if (!socket_) return false;
  // Lines the server sent before the handshake must not count as protected ones.
  buffer_.clear();
  socket_->startClientEncryption();
  if (!socket_->waitForEncrypted(kMailTimeoutMs)) {
    why = reasonOf(*socket_);
    return false;
  }
  return true;
}

bool MailConnection::encrypted() const { return socket_ && socket_->isEncrypted(); }

bool MailConnection::sendLine(std::string_view line) {
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
  std::string out(line);
  out += "\r\n";
  if (socket_->write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())) return false;
  // write only queues the bytes. Waiting until none are left means a close right after this call
  // does not drop the line.
  while (socket_->bytesToWrite() > 0) {
    if (!socket_->waitForBytesWritten(kMailTimeoutMs)) return false;
  }
  return true;
}

// A chunk may hold part of a line or several lines. What follows the first LF stays in buffer_ for
// the next call, so one read can serve a whole multi-line reply.
bool MailConnection::readLine(std::string& line) {
  line.clear();
  if (!socket_) return false;
  for (;;) {
    const std::size_t lf = buffer_.find('\n');
    if (lf != std::string::npos) {
      line = buffer_.substr(0, lf);
      buffer_.erase(0, lf + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (buffer_.size() > kMaxLine) return false;
    // Bytes that have already arrived are taken at once, since waiting would be for new ones.
    if (socket_->bytesAvailable() == 0 && !socket_->waitForReadyRead(kMailTimeoutMs)) return false;
    const QByteArray chunk = socket_->readAll();
    buffer_.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
  }
}

void MailConnection::close() {
  if (socket_) {
    // Drops the connection at once, without waiting for the other side.
    socket_->abort();
    socket_.reset();
  }
  buffer_.clear();
}

std::string MailConnection::clientName() const {
  if (socket_) {
    const QString address = socket_->localAddress().toString();
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (!address.isEmpty() && ::getaddrinfo(address.toLatin1().constData(), nullptr, &hints, &found) == 0) {
      char name[NI_MAXHOST];
      // getaddrinfo only turned the numeric text into an address; the name is looked up here.
      // NI_NAMEREQD makes a nameless address fail rather than come back as digits, which leads to
      // host_ below.
      const int rc = ::getnameinfo(found->ai_addr, found->ai_addrlen, name, sizeof name, nullptr, 0, NI_NAMEREQD);
      ::freeaddrinfo(found);
      if (rc == 0) return name;
    }
  }
  return host_;
}

}  // namespace brisko::mail
