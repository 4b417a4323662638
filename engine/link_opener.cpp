#include "engine/link_opener.h"

#include <array>
#include <string_view>

#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

namespace {

LinkOpener& installedOpener() {
  static LinkOpener opener;
  return opener;
}

// A link can come from a promotion list off the network: other schemes (file:, intent:,
// javascript:...) could make the system do far more than show a page.
bool acceptable(const std::string& url) {
  static constexpr std::array<std::string_view, 3> schemes = {"https://", "http://", "market://"};
  bool known = false;
  for (std::string_view scheme : schemes)
    if (url.size() > scheme.size() && std::string_view(url).substr(0, scheme.size()) == scheme) known = true;
  if (!known) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

bool openLink(const std::string& url) {
  if (!acceptable(url)) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    logLine("link: refused \"" + shown + "\" (only http, https and market links without spaces are opened)");
    return false;
  }
  Trace::record("link", url);
  if (installedOpener()) installedOpener()(url);
  return true;
}

void setLinkOpener(LinkOpener opener) { installedOpener() = std::move(opener); }

}  // namespace engine
