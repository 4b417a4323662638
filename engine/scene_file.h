#pragma once
// Editor scene files: a node tree kept as JSON text under the file name the game uses
// ("mainMenu.csb"); the same file may hold the tree's timeline (timeline.h). The format is
// described, with an example, in docs/scene-files.md.
//
// Loading never fails half-way: a node that cannot be made as written (an unknown kind, a
// missing image, a bad property value, an include that cannot be read) is logged and loaded
// as well as it can be (a plain node, a sprite without a picture, the property left at its
// default), so the rest of the tree and the names the game looks up still hold.
#include <functional>
#include <string>

#include "engine/node.h"

namespace engine {

class SceneFile {
 public:
  using ParticleFactory = std::function<Ref<Node>(const std::string& file)>;

  // Includes ("kind": "file") nested deeper than this are cut off (a logged plain node).
  static constexpr int kMaxIncludeDepth = 16;
  // Nodes nested deeper than this, counting through includes, are dropped with their subtree.
  static constexpr int kMaxNodeDepth = 256;
  // One load makes at most this many nodes; the rest are dropped (a file that includes
  // another many times over cannot make millions).
  static constexpr int kMaxNodes = 50000;

  // The node tree of the scene file `name` (its "root"), not yet added anywhere.
  // Null, with a `missing` event "scene file NAME", when the file is absent, is not valid
  // JSON (the JSON error's line and text are logged) or has no root node.
  static Ref<Node> load(const std::string& name);

  // Replaces how nodes of "kind": "particle" are made from their "file" (default: a particle
  // emitter; an empty function restores it). A null result gives a plain node in its place.
  static void setParticleFactory(ParticleFactory factory);
};

}  // namespace engine
