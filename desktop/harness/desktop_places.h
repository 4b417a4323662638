#pragma once
// Where a desktop keeps the user's pictures, and opening web and store links with the
// desktop's own opener.
#include <string>

namespace host {

// The user's pictures folder: what `xdg-user-dir PICTURES` says when that program exists and
// answers with an absolute path other than the home folder itself (its answer when there is no
// user-dirs file), else $HOME/Pictures; empty when neither is known.
std::string picturesFolder();
// Whether `url` is a link the game may open: an http, https or market link (scheme in any
// case) with something after the scheme and no control characters.
bool isOpenableLink(const std::string& url);
// Opens an openable link with xdg-open (an argument vector, no shell) and does not wait.
// Anything else is refused. Returns whether the opener started; logs one line either way.
bool openLinkOnDesktop(const std::string& url);

}  // namespace host
