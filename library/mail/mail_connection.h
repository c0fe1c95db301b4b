// One connection to a mail server: lines out, lines in, each wait at most a minute. TLS is
// checked against the system's CAs (plus the PEM file BRISKO_EXTRA_CA_FILE names, for a
// private CA) and the server's host name; nothing here ever switches those checks off.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSslSocket;

namespace brisko::mail {

inline constexpr int kMailTimeoutMs = 60000;

struct ServerAddress {
  std::string host;
  std::uint16_t port = 0;
  bool tlsAtOnce = false;  // 465 and 995: TLS from the first byte
};

// "host" or "host:port" (IPv6 as "[addr]:port"), blanks around it ignored; without a port
// `defaultPort`. nullopt for an empty host or a port that is not 1 to 65535.
std::optional<ServerAddress> parseServer(std::string_view text, std::uint16_t defaultPort);

class MailConnection {
 public:
  MailConnection();
  ~MailConnection();
  MailConnection(const MailConnection&) = delete;
  MailConnection& operator=(const MailConnection&) = delete;

  // Connects, with the TLS handshake first for the ports that ask for it. False with `why`.
  bool open(const ServerAddress& server, std::string& why);
  // Turns the open connection into a TLS one (after STARTTLS or STLS was accepted).
  bool startTls(std::string& why);
  bool encrypted() const;

  // Sends the line and its CR LF; false when it could not be written.
  bool sendLine(std::string_view line);
  // The next line without its line end; false when none came in time or the peer closed.
  bool readLine(std::string& line);
  void close();

  // The name the system gives the connection's local address, else the server's name.
  std::string clientName() const;

 private:
  std::unique_ptr<QSslSocket> socket_;
  std::string host_;
  std::string buffer_;
};

}  // namespace brisko::mail
