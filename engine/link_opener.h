#pragma once
// Opening web links (store pages, the privacy page) in the system's browser or store app.
//
// The engine does not open anything itself: the host installs an opener that hands the URL to
// the platform directly (never through a shell). Every call is traced as "link URL".
#include <functional>
#include <string>

namespace engine {

using LinkOpener = std::function<void(const std::string& url)>;

// Replaces the host's opener; an empty one means links are only traced (and logged).
void setLinkOpener(LinkOpener opener);
// Records the trace event "link URL" and passes `url` to the host's opener, if any.
void openLink(const std::string& url);

}  // namespace engine
