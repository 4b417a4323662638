#pragma once
// Looking up the nodes a scene needs in its scene files, saying which one is missing. Every
// scene finds its nodes this way; a level does it through its node registry, which keeps them.
#include <string>

#include "engine/node.h"

namespace toolkit {

// `parent`'s direct child `name`. When it is absent: null and a `missing` event
// "node FILE:NAME" (`file` names the scene file, for the reader). A null parent gives null
// without an event (its own absence was reported already).
engine::Node* childOrReport(engine::Node* parent, const std::string& name, const std::string& file);

// Follows `path` ("a/b/c", each step a direct child of the previous) from `from`, reporting
// the path as missing when a step is absent. An empty path names no node of its own; a null
// `from` gives null without an event.
engine::Node* pathOrReport(engine::Node* from, const std::string& path, const std::string& file);

}  // namespace toolkit
