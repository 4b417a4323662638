#include "desktop_places.h"

#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "programs.h"

namespace host {

namespace {

std::string withoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string picturesFolder() {
  const char* homeVariable = std::getenv("HOME");
  const std::string home = homeVariable && homeVariable[0] == '/' ? withoutTrailingSlashes(homeVariable) : "";
  if (auto answer = runAndRead({"xdg-user-dir", "PICTURES"})) {
    std::string folder = *answer;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
    folder = withoutTrailingSlashes(folder);
    // Without a user-dirs file xdg-user-dir answers the home folder itself: photos would lie
    // loose among the person's files.
    const bool isHome = !home.empty() && folder == home;
    if (!folder.empty() && folder[0] == '/' && folder.find('\n') == std::string::npos && !isHome) return folder;
  }
  if (!home.empty()) return home + "/Pictures";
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
