#pragma once
// Opening a web or store link in the system's browser or store app (the store page of the
// maker's apps, the privacy page). The engine never runs a shell for it: the host installs an
// opener that hands the address to the platform (the window player, the Android activity).
#include <functional>
#include <string>

namespace engine {

using LinkOpener = std::function<void(const std::string& url)>;

// Records the trace event `link URL` and hands `url` to the installed opener, if any (with none
// the link is only recorded). Only "https:", "http:" and "market:" links without spaces or
// control characters are passed on; any other is refused with a log line and not recorded.
// Returns whether the link was accepted. Fire-and-forget: whether a browser took it is unknown.
bool openLink(const std::string& url);

// Installs the host's opener; an empty function restores "record only".
void setLinkOpener(LinkOpener opener);

}  // namespace engine
