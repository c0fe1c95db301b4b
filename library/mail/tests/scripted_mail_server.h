// A mail server for tests on 127.0.0.1 (port 0): it plays a list of replies, one per line it
// gets, and records every line. Its own thread serves, since the client waits on its socket.
//  - The first reply greets a new connection.
//  - A reply may hold several lines separated by "\n"; an empty reply sends nothing for that
//    line, so a later reply can answer several pipelined commands at once.
//  - After DATA is answered with 354 the lines up to "." are the message: recorded in data(),
//    and "." itself is answered by the next reply.
//  - STARTTLS or STLS answered with 2xx or +OK turns the connection into TLS.
//  - With no reply left the connection is closed.
#pragma once

#include <QtCore/QThread>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "library/mail/tests/test_certificates.h"

namespace brisko::mail::testing {

class ScriptedMailServer {
 public:
  // `tls` gives the certificate for STARTTLS / STLS; with `tlsAtOnce` every connection starts
  // with the handshake.
  ScriptedMailServer(std::vector<std::string> replies, TlsFiles tls = {}, bool tlsAtOnce = false);
  ~ScriptedMailServer();

  std::uint16_t port() const { return port_; }
  // "127.0.0.1:<port>", as a server field of the settings.
  std::string address() const;

  std::vector<std::string> commands() const;
  std::vector<std::string> data() const;
  int connections() const;
  // Waits (with a generous limit that only stops a hung run) until a line equal to `line`
  // came, or until the peer closed the connection.
  bool waitForCommand(const std::string& line) const;
  bool waitForClose() const;

  // Used by the serving thread.
  struct Shared {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> commands;
    std::vector<std::string> data;
    int connections = 0;
    int closed = 0;
  };

 private:
  class Thread;
  Thread* thread_;
  std::uint16_t port_ = 0;
  Shared shared_;
};

}  // namespace brisko::mail::testing
