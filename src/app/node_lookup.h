#pragma once
// Looking up the nodes a scene needs in its scene files, saying which one is missing.
#include <string>

#include "engine/node.h"

namespace game {

// `parent`'s direct child `name`. When it is absent: null and a `missing` event
// "node FILE:NAME" (`file` names the scene file, for the reader). A null parent gives null
// without an event (its own absence was reported already).
engine::Node* childOrReport(engine::Node* parent, const std::string& name, const std::string& file);

// Follows `path` ("a/b/c", each step a direct child of the previous) from `from`, reporting
// the path as missing when a step is absent.
engine::Node* pathOrReport(engine::Node* from, const std::string& path, const std::string& file);

}  // namespace game
