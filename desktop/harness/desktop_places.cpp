#include "desktop_places.h"

#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "programs.h"

namespace host {

std::string picturesFolder() {
  if (auto answer = runAndRead({"xdg-user-dir", "PICTURES"})) {
    std::string folder = *answer;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
    if (!folder.empty() && folder[0] == '/' && folder.find('\n') == std::string::npos) return folder;
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/Pictures";
  return "";
}

bool isOpenableLink(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon + 1 >= url.size()) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool openLinkOnDesktop(const std::string& url) {
  if (!isOpenableLink(url)) {
    engine::logLine("link: not opened (only http, https and market links are): " + url);
    return false;
  }
  // "--" is not understood by xdg-open; the link cannot pass for an option anyway, since it
  // starts with its scheme.
  if (!startDetached({"xdg-open", url})) {
    engine::logLine("link: cannot start xdg-open (Debian package xdg-utils) for " + url);
    return false;
  }
  engine::logLine("link: opening " + url);
  return true;
}

}  // namespace host
