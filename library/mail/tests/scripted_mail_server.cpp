/*
 * Plays the scripted replies on a thread of its own while the test's thread runs the mail client.
 * The constructor starts the thread and waits for the port; the thread builds a Server and runs an
 * event loop that delivers its socket signals. A line from the client is recorded in the Shared
 * block, waiting tests are woken, and the next reply is sent unless the line belongs to a message.
 * The accessors copy from Shared under its mutex, and the destructor ends the thread before Shared
 * goes away.
 */
#include "library/mail/tests/scripted_mail_server.h"

#include <QtCore/QFile>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>

#include <chrono>
#include <deque>
#include <memory>

namespace brisko::mail::testing {

namespace {

constexpr auto kHungRun = std::chrono::seconds(120);

// Changes ASCII letters alone, whatever the locale, so that a command matches in either case; the
// recorded line keeps its own spelling.
std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

// Lives on the serving thread; of its state, only shared_ is also touched by the test's thread.
// The script belongs to the server and not to a connection, so a second connection is greeted with
// the next unused reply.
class Server : public QTcpServer {
 public:
  Server(std::deque<std::string> replies, TlsFiles tls, bool tlsAtOnce, ScriptedMailServer::Shared& shared)
      : replies_(std::move(replies)), tlsAtOnce_(tlsAtOnce), shared_(shared) {
    if (!tls.certificate.empty()) {
      QFile cert(QString::fromStdString(tls.certificate));
      QFile key(QString::fromStdString(tls.key));
      if (cert.open(QIODevice::ReadOnly)) certificate_ = QSslCertificate(&cert, QSsl::Pem);
      // The key is read as an EC key, the kind makeChain creates; another kind would leave key_
      // null.
      if (key.open(QIODevice::ReadOnly)) key_ = QSslKey(&key, QSsl::Ec, QSsl::Pem);
    }
  }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    socket->setLocalCertificate(certificate_);
    socket->setPrivateKey(key_);
    {
      // Counted before the greeting goes out, so a client that has been greeted is already in
      // connections().
      std::lock_guard lock(shared_.mutex);
      ++shared_.connections;
    }
    shared_.changed.notify_all();
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readLines(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
      {
        std::lock_guard lock(shared_.mutex);
        ++shared_.closed;
      }
      shared_.changed.notify_all();
      // Not a plain delete, because this runs inside a signal of the same socket.
      socket->deleteLater();
    });
    // Comes before the greeting, which then travels encrypted.
    if (tlsAtOnce_) socket->startServerEncryption();
    reply(socket);
  }

 private:
  // Sends the next reply; false when none was left (the connection is then closed).
  bool reply(QSslSocket* socket) {
    if (replies_.empty()) {
      socket->disconnectFromHost();
      return false;
    }
    std::string r = replies_.front();
    replies_.pop_front();
    last_ = r;
    // The empty reply is used up although nothing is sent, so the next line gets the entry after
    // it.
    if (r.empty()) return true;
    std::string out;
    std::size_t start = 0;
    // Ends each part with CR LF: "250-a\n250 b" goes out as "250-a\r\n250 b\r\n".
    for (;;) {
      const std::size_t nl = r.find('\n', start);
      out += r.substr(start, nl == std::string::npos ? std::string::npos : nl - start) + "\r\n";
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    socket->write(out.data(), static_cast<qint64>(out.size()));
    // Pushes the answer out now, since readLines may start TLS right after it and the go-ahead has
    // to travel in the clear.
    socket->flush();
    return true;
  }

  void readLines(QSslSocket* socket) {
    // One signal may bring several pipelined lines, and an unfinished line stays buffered until
    // its end arrives.
    while (socket->canReadLine()) {
      std::string line = socket->readLine().toStdString();
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      const bool message = inData_ && line != ".";
      {
        std::lock_guard lock(shared_.mutex);
        (message ? shared_.data : shared_.commands).push_back(line);
      }
      shared_.changed.notify_all();
      if (message) continue;
      inData_ = false;
      const std::string command = upper(line);
      if (!reply(socket)) return;
      // With "250 ok\n354 go" this is "354 go", so one joint reply to pipelined commands can still
      // open the message.
      const std::string lastLine = last_.substr(last_.rfind('\n') == std::string::npos ? 0 : last_.rfind('\n') + 1);
      if (command == "DATA" && lastLine.rfind("354", 0) == 0) inData_ = true;
      if ((command == "STARTTLS" && last_.rfind("2", 0) == 0) || (command == "STLS" && last_.rfind("+OK", 0) == 0)) {
        socket->startServerEncryption();
      }
    }
  }

  std::deque<std::string> replies_;
  bool tlsAtOnce_;
  ScriptedMailServer::Shared& shared_;
  QSslCertificate certificate_;
  QSslKey key_;
  std::string last_;
  bool inData_ = false;
};

}  // namespace

class ScriptedMailServer::Thread : public QThread {
 public:
  Thread(std::vector<std::string> replies, TlsFiles tls, bool tlsAtOnce, Shared& shared)
      : replies_(replies.begin(), replies.end()), tls_(std::move(tls)), tlsAtOnce_(tlsAtOnce), shared_(shared) {}

  std::uint16_t startServing() {
    // Locked before start(), so run() cannot publish the port until the wait has released the
    // mutex.
    std::unique_lock lock(portMutex_);
    start();
    portReady_.wait(lock, [this] { return listening_; });
    return port_;
  }

 protected:
  void run() override {
    // Built here and not in the constructor, so that it belongs to this thread and exec() below
    // serves its events.
    Server server(std::move(replies_), tls_, tlsAtOnce_, shared_);
    server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    {
      std::lock_guard lock(portMutex_);
      port_ = server.serverPort();
      listening_ = true;
    }
    portReady_.notify_all();
    exec();
  }

 private:
  std::deque<std::string> replies_;
  TlsFiles tls_;
  bool tlsAtOnce_;
  Shared& shared_;
  std::mutex portMutex_;
  std::condition_variable portReady_;
  bool listening_ = false;
  std::uint16_t port_ = 0;
};

ScriptedMailServer::ScriptedMailServer(std::vector<std::string> replies, TlsFiles tls, bool tlsAtOnce)
    : thread_(new Thread(std::move(replies), std::move(tls), tlsAtOnce, shared_)) {
  // Started in the body, when shared_ has been constructed; it is declared after thread_, whose
  // initializer merely keeps a reference to it.
  port_ = thread_->startServing();
}

ScriptedMailServer::~ScriptedMailServer() {
  // quit() lets exec() return, and wait() holds until run() has destroyed the server that uses
  // shared_. The thread object may be deleted after that and not before.
  thread_->quit();
  thread_->wait();
  delete thread_;
}

std::string ScriptedMailServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> ScriptedMailServer::commands() const {
  std::lock_guard lock(shared_.mutex);
  return shared_.commands;
}

std::vector<std::string> ScriptedMailServer::data() const {
  std::lock_guard lock(shared_.mutex);
  return shared_.data;
}

int ScriptedMailServer::connections() const {
  std::lock_guard lock(shared_.mutex);
  return shared_.connections;
}

// True may also mean that a connection closed without the line having come; false means the time
// ran out. `closed` is never reset, so after the first close both waits return at once.
bool ScriptedMailServer::waitForCommand(const std::string& line) const {
  std::unique_lock lock(shared_.mutex);
  return shared_.changed.wait_for(lock, kHungRun, [&] {
    for (const std::string& c : shared_.commands) {
      if (c == line) return true;
    }
    return shared_.closed > 0;
  });
}

bool ScriptedMailServer::waitForClose() const {
  std::unique_lock lock(shared_.mutex);
  return shared_.changed.wait_for(lock, kHungRun, [&] { return shared_.closed > 0; });
}

}  // namespace brisko::mail::testing
