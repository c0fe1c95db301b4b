// A TCP connection used step by step, as the update checker talks to its servers: connect,
// send, read a line or a number of bytes. Each wait lets window events through, so that the
// progress window paints and its "&Abort" button can be pressed, and ends when what was asked
// for came, the connection ended, nothing arrived for the time-out, or `stopped` says the user
// gave up. Only then does a read return short.
#pragma once

#include <QHostAddress>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brisko::autodl {

inline constexpr int kConnectionTimeoutMs = 60000;

class TcpConnection {
 public:
  explicit TcpConnection(std::function<bool()> stopped = {}, int timeoutMs = kConnectionTimeoutMs);

  // False when the connection could not be made; errorNumber() then tells why.
  bool connectTo(const std::string& host, std::uint16_t port);
  bool connectTo(const QHostAddress& address, std::uint16_t port);
  // The socket error of the last failure (the system's socket error numbering of Qt).
  int errorNumber() const { return errorNumber_; }
  QHostAddress peerAddress() const { return socket_.peerAddress(); }

  // Sends every byte; false when the connection failed first.
  bool send(const std::string& bytes);

  // The next line without its CR LF, at most `maxLength` bytes (a longer line comes in pieces);
  // the last bytes before the connection ended count as a line. Nothing when no line came.
  std::optional<std::string> readLine(std::size_t maxLength = 8192);

  // Up to `count` bytes; fewer only when the connection ended, timed out or was stopped.
  std::string read(std::size_t count);

  void close();

 private:
  // Waits until `done` holds; false when the connection ended, timed out or was stopped first.
  bool waitUntil(const std::function<bool()>& done);
  bool ended() const;

  QTcpSocket socket_;
  std::function<bool()> stopped_;
  int timeoutMs_;
  int errorNumber_ = 0;
};

}  // namespace brisko::autodl
