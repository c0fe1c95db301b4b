// Small servers on 127.0.0.1 that stand in for the maker's web host and FTP mirror. They run on
// the test's own thread: the update checker lets events through while it waits, so they answer.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisko::autodl::testing {

inline std::string hostOf(const QTcpServer& server) {
  return "127.0.0.1:" + std::to_string(server.serverPort());
}

// Writes a body in a number of writes, one per turn of the event loop, then runs `after`.
class PieceWriter : public QObject {
 public:
  PieceWriter(QTcpSocket* socket, std::string body, int pieces, std::function<void()> after)
      : QObject(socket),
        socket_(socket),
        rest_(std::move(body)),
        size_(rest_.size() / static_cast<std::size_t>(pieces) + 1),
        after_(std::move(after)) {
    next();
  }

 private:
  void next() {
    const std::string piece = rest_.substr(0, size_);
    rest_.erase(0, piece.size());
    socket_->write(piece.data(), static_cast<qint64>(piece.size()));
    if (!rest_.empty()) {
      QTimer::singleShot(0, this, [this] { next(); });
      return;
    }
    const std::function<void()> after = std::move(after_);
    deleteLater();
    after();
  }

  QTcpSocket* socket_;
  std::string rest_;
  std::size_t size_;
  std::function<void()> after_;
};

inline void writeInPieces(QTcpSocket* socket, std::string body, int pieces,
                          std::function<void()> after) {
  new PieceWriter(socket, std::move(body), pieces, std::move(after));
}

// The web host: "/_version.kv" gets the version file, any other path the setup reply.
class FakeHttpServer {
 public:
  FakeHttpServer() {
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
  }

  std::string host() const { return hostOf(server_); }

  std::string versionFile = "VE: 3.8\r\nAP: 38700\r\nAR: 38700\r\nGL: 38700\r\nPR: 38700\r\n";
  // The setup program's reply: status line and headers (each ended by CR LF), then the body.
  std::string setupHead;
  std::string setupBody;
  // With a value, the body stops after that many bytes and `onPause` runs once they are sent.
  std::optional<std::size_t> pauseAfter;
  std::function<void()> onPause;

  // A whole 200 reply with the right Content-Length.
  void serveSetup(const std::string& body) {
    setupHead = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n";
    setupBody = body;
  }

  // When set, the version file is not sent; this runs once the request is in.
  std::function<void()> onVersionRequest;

  std::vector<std::string> requests;  // each request as it came, up to its empty line

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto buffer = std::make_shared<std::string>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll().toStdString();
        const auto end = buffer->find("\r\n\r\n");
        if (end == std::string::npos) return;
        const std::string request = buffer->substr(0, end + 4);
        buffer->clear();
        requests.push_back(request);
        reply(socket, request);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void reply(QTcpSocket* socket, const std::string& request) {
    if (request.rfind("GET /_version.kv ", 0) == 0) {
      if (onVersionRequest) return onVersionRequest();
      const std::string text = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n" + versionFile;
      socket->write(text.data(), static_cast<qint64>(text.size()));
      socket->disconnectFromHost();
      return;
    }
    const std::string head = setupHead + "\r\n";
    socket->write(head.data(), static_cast<qint64>(head.size()));
    if (pauseAfter) {
      writeInPieces(socket, setupBody.substr(0, *pauseAfter), 2, [socket, this] {
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [socket, this] {
          if (socket->bytesToWrite() == 0 && onPause) std::exchange(onPause, nullptr)();
        });
      });
      return;
    }
    writeInPieces(socket, setupBody, 7, [socket] { socket->disconnectFromHost(); });
  }

  QTcpServer server_;
};

// The FTP mirror: anonymous log-in, passive mode and one file.
class FakeFtpServer {
 public:
  FakeFtpServer() {
    control_.listen(QHostAddress::LocalHost);
    QObject::connect(&control_, &QTcpServer::newConnection, [this] { acceptControl(); });
    QObject::connect(&data_, &QTcpServer::newConnection, [this] { acceptData(); });
  }

  // Listens for data connections on `port` (0: any); false when that port is taken.
  bool listenForData(std::uint16_t port = 0) {
    data_.close();
    return data_.listen(QHostAddress::LocalHost, port);
  }

  std::string host() const { return hostOf(control_); }

  std::string greeting = "220 Brisko mirror ready";
  std::string file;                         // sent for RETR
  std::string passiveHost = "127,0,0,1";    // the host the 227 reply names
  std::vector<std::string> commands;        // each command line as it came
  int dataConnections = 0;

 private:
  void send(const std::string& line) {
    const std::string text = line + "\r\n";
    controlSocket_->write(text.data(), static_cast<qint64>(text.size()));
  }

  void acceptControl() {
    controlSocket_ = control_.nextPendingConnection();
    if (controlSocket_ == nullptr) return;
    QObject::connect(controlSocket_, &QTcpSocket::readyRead, controlSocket_, [this] {
      while (controlSocket_->canReadLine()) {
        std::string line = controlSocket_->readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        commands.push_back(line);
        answer(line);
      }
    });
    send(greeting);
    if (greeting.rfind("220", 0) != 0) controlSocket_->disconnectFromHost();
  }

  void answer(const std::string& command) {
    if (command.rfind("USER ", 0) == 0) return send("331 Send your e-mail address as password.");
    if (command.rfind("PASS ", 0) == 0) return send("230 Logged in.");
    if (command == "TYPE I") return send("200 Type set to I.");
    if (command == "PASV") {
      if (!data_.isListening()) listenForData();
      const int port = data_.serverPort();
      return send("227 Entering Passive Mode (" + passiveHost + "," + std::to_string(port / 256) +
                  "," + std::to_string(port % 256) + ").");
    }
    if (command.rfind("RETR ", 0) == 0) {
      send("150 Opening BINARY mode data connection for Brisko32.exe (" +
           std::to_string(file.size()) + " bytes).");
      retrieving_ = true;
      return sendFile();
    }
    if (command == "QUIT") {
      send("221 Goodbye.");
      controlSocket_->disconnectFromHost();
      return;
    }
    send("502 Command not implemented.");
  }

  void acceptData() {
    dataSocket_ = data_.nextPendingConnection();
    if (dataSocket_ == nullptr) return;
    ++dataConnections;
    sendFile();
  }

  // Once both the RETR and the data connection are there.
  void sendFile() {
    if (!retrieving_ || dataSocket_ == nullptr) return;
    retrieving_ = false;
    QTcpSocket* socket = dataSocket_;
    QObject::connect(socket, &QTcpSocket::disconnected, controlSocket_,
                     [this] { send("226 Transfer complete."); });
    writeInPieces(socket, file, 5, [socket] { socket->disconnectFromHost(); });
  }

  QTcpServer control_;
  QTcpServer data_;
  QTcpSocket* controlSocket_ = nullptr;
  QTcpSocket* dataSocket_ = nullptr;
  bool retrieving_ = false;
};

}  // namespace brisko::autodl::testing
