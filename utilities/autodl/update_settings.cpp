/*
 * Turns the maker's settings into what the update checker uses, splitting host texts into host and
 * port and falling back to the usual port when none is usable.
 */
#include "utilities/autodl/update_settings.h"

namespace brisko::autodl {

HostAndPort splitHostAndPort(const std::string& text, std::uint16_t defaultPort) {
  HostAndPort out{text, defaultPort};
  std::string host = text;
  std::string port;
  // Without brackets, one colon marks a port; with more, as in "::1", the whole text is the host.
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos) return out;
    host = text.substr(1, close - 1);
    if (close + 1 < text.size() && text[close + 1] == ':') port = text.substr(close + 2);
  } else if (const auto colon = text.find(':');
             colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  out.host = host;
  // Five digits at most keep stoul in range; 99999 gets past here and is refused by the range test
  // below.
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
    return out;
  }
  const unsigned long number = std::stoul(port);
  if (number >= 1 && number <= 65535) out.port = static_cast<std::uint16_t>(number);
  return out;
}

UpdateSettings updateSettingsFrom(const MakerSettings& maker) {
  UpdateSettings s;
  s.webHostText = maker.updateHost;
  s.web = splitHostAndPort(maker.updateHost, 80);
  s.ftp = splitHostAndPort(maker.ftpHost, 21);
  s.upgradePage = maker.upgradePage;
  s.makerAddress = makerWebHost(maker);
  s.publicKeyHex = maker.updateKey;
  return s;
}

}  // namespace brisko::autodl
