#include "engine/link_opener.h"

#include "engine/log.h"
#include "engine/trace.h"

namespace engine {
namespace {
LinkOpener& opener() {
  static LinkOpener current;
  return current;
}
}  // namespace

void setLinkOpener(LinkOpener replacement) { opener() = std::move(replacement); }

void openLink(const std::string& url) {
  Trace::record("link", url);
  // A copy: the opener may replace itself.
  LinkOpener open = opener();
  if (open) {
    open(url);
  } else {
    logFormat("link: no opener installed for %s", url.c_str());
  }
}

}  // namespace engine
