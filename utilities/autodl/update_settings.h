// Where the update checker looks and what it trusts, from the maker's settings of the program
// folder (maker.ini and its environment overrides).
#pragma once

#include <cstdint>
#include <string>

#include "library/frame/maker_settings.h"

namespace brisko::autodl {

struct HostAndPort {
  std::string host;
  std::uint16_t port = 0;
};

// "host" gets `defaultPort`; "host:port" (or "[v6 address]:port") the port it names.
HostAndPort splitHostAndPort(const std::string& text, std::uint16_t defaultPort);

struct UpdateSettings {
  std::string webHostText;  // as the Host header sends it
  HostAndPort web;          // port 80 unless named
  HostAndPort ftp;          // port 21 unless named
  std::string upgradePage;  // written into Brisko.url and opened
  std::string makerAddress; // the web address the order notice names
  std::string publicKeyHex; // the publisher's Ed25519 key; empty: no setup program is run
};

UpdateSettings updateSettingsFrom(const MakerSettings& maker);

}  // namespace brisko::autodl
