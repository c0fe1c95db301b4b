/*
 * Turns Qt's event-driven socket into steps that return when finished. Each operation hands
 * waitUntil a condition, and that runs a local event loop until the condition holds or the wait is
 * given up. The two read methods ignore which of these happened and return what is buffered, so a
 * caller has to judge by the length or by an absent line.
 */
#include "utilities/autodl/tcp_connection.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace brisko::autodl {

namespace {

// How often a wait looks whether the user gave up; waits end at once when data comes.
constexpr int kStopCheckMs = 50;

}  // namespace

TcpConnection::TcpConnection(std::function<bool()> stopped, int timeoutMs)
    : stopped_(std::move(stopped)), timeoutMs_(timeoutMs) {}

bool TcpConnection::ended() const {
  return socket_.state() != QAbstractSocket::ConnectedState;
}

// Socket signals and the 50 ms tick merely wake the loop; the decisions are made at its top. The
// condition is tested first, so data already buffered still counts after the peer has closed or
// the user has stopped.
bool TcpConnection::waitUntil(const std::function<bool()>& done) {
  QElapsedTimer quiet;  // time since anything happened on the connection
  quiet.start();
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(kStopCheckMs);
  QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Restarting the clock makes the time-out a limit on silence, not on the whole transfer: a slow
  // download may take longer than timeoutMs_ as long as bytes keep coming.
  const auto progress = [&quiet, &loop] {
    quiet.restart();
    loop.quit();
  };
  const auto c1 = QObject::connect(&socket_, &QTcpSocket::readyRead, &loop, progress);
  const auto c2 = QObject::connect(&socket_, &QTcpSocket::bytesWritten, &loop, progress);
  const auto c3 = QObject::connect(&socket_, &QTcpSocket::stateChanged, &loop, progress);
  tick.start();
  bool result = false;
  for (;;) {
    if (done()) {
      result = true;
      break;
    }
    // ended() is also true while the host is looked up or the connection is being made, so these
    // states are excepted; otherwise connectTo would give up at once.
    const bool connecting = socket_.state() == QAbstractSocket::HostLookupState ||
                            socket_.state() == QAbstractSocket::ConnectingState;
    if ((!connecting && ended()) || (stopped_ && stopped_())) break;
    if (quiet.elapsed() >= timeoutMs_) {
      errorNumber_ = QAbstractSocket::SocketTimeoutError;
      break;
    }
    loop.exec();
  }
  QObject::disconnect(c1);
  QObject::disconnect(c2);
  QObject::disconnect(c3);
  return result;
}

bool TcpConnection::connectTo(const std::string& host, std::uint16_t port) {
  socket_.connectToHost(QString::fromStdString(host), port);
  if (waitUntil([this] { return socket_.state() == QAbstractSocket::ConnectedState; })) {
    return true;
  }
  if (errorNumber_ != QAbstractSocket::SocketTimeoutError) errorNumber_ = socket_.error();
  socket_.abort();
  return false;
}

bool TcpConnection::connectTo(const QHostAddress& address, std::uint16_t port) {
  return connectTo(address.toString().toStdString(), port);
}

bool TcpConnection::send(const std::string& bytes) {
  if (ended()) return false;
  socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return waitUntil([this] { return socket_.bytesToWrite() == 0; });
}

std::optional<std::string> TcpConnection::readLine(std::size_t maxLength) {
  const auto max = static_cast<qint64>(maxLength);
  waitUntil([this, max] { return socket_.canReadLine() || socket_.bytesAvailable() >= max; });
  // No bytes at all gives nullopt, while an empty line, CR LF alone, gives an empty string.
  // Callers can thus tell a blank line from the end of the data.
  if (socket_.bytesAvailable() == 0) return std::nullopt;
  QByteArray line = socket_.canReadLine() ? socket_.readLine(max + 1) : socket_.read(max);
  if (line.endsWith('\n')) line.chop(1);
  if (line.endsWith('\r')) line.chop(1);
  return line.toStdString();
}

std::string TcpConnection::read(std::size_t count) {
  const auto wanted = static_cast<qint64>(count);
  waitUntil([this, wanted] { return socket_.bytesAvailable() >= wanted; });
  return socket_.read(wanted).toStdString();
}

void TcpConnection::close() { socket_.abort(); }

}  // namespace brisko::autodl
