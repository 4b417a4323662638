#pragma once
// The nodes and timelines a level's code and scripts name: looked up once in the level's tree,
// kept by name as weak references, so that a node that has gone reads as null and never as a
// dangling pointer. Every look-up that does not find its node, and every use of a name that
// gives no node, records a `missing` event "node FILE:NAME" (FILE is the level's scene file)
// and gives null; the caller then does nothing with it.
//
// Typed look-ups: node<T>, named<T> and find<T> give the same node as a sprite, an emitter, a
// button or an image menu item (T: engine::Sprite, engine::ParticleEmitter...; the kinds of
// toolkit::NodeKind), so no level checks a node's kind itself. A node of another kind is
// reported as a missing one is, naming the kind wanted ("node FILE:NAME is not an emitter"),
// and gives null; a node that is not there, or has gone, gives null as the untyped look-up does
// (node<T> quietly, named<T> and find<T> with their report).
//   if (auto* spark = registry().node<engine::ParticleEmitter>("spark1")) spark->stop();
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/timeline.h"
#include "toolkit/node_lookup.h"

namespace levels {

class NodeRegistry {
 public:
  // The tree look-ups start from ("" as parent), and the file named in missing reports.
  void setTree(engine::Node* root, std::string file);
  const std::string& file() const { return file_; }

  // The node registered under `key`, or null (also once it is gone); silent.
  engine::Node* node(std::string_view key) const;
  // The same, recording `missing` when it gives null: for a name a script or a touch uses.
  engine::Node* named(std::string_view key) const;

  // Registers the children named in `names` of the registered node `parent` ("" : the root).
  void lookUp(std::initializer_list<const char*> names, const char* parent = "");
  // Registers prefix + first ... prefix + last ("tool1" ... "tool4") likewise.
  void lookUpNumbered(const std::string& prefix, int first, int last, const char* parent = "");
  // Registers the node at `path` ("a/b/c") below the registered node `parent` ("" : the root)
  // under `key`: for a name that is used twice in the tree, or a node deep in it. Gives it.
  engine::Node* lookUpAs(const std::string& key, const std::string& path, const char* parent = "");
  // Registers a node the level made or found itself under `key`.
  void keep(const std::string& key, engine::Node* node);

  // Follows `path` from `from` without registering it; `file` names the tree in the report
  // ("" : the level's). A null `from` gives null quietly: its own absence was reported.
  engine::Node* find(engine::Node* from, const std::string& path, const std::string& file = "") const;

  // The typed look-ups (above): node, named and find as a T.
  template <class T>
  T* node(std::string_view key) const {
    return toolkit::ofKind<T>(node(key), file_, key);
  }
  template <class T>
  T* named(std::string_view key) const {
    return toolkit::ofKind<T>(named(key), file_, key);
  }
  template <class T>
  T* find(engine::Node* from, const std::string& path, const std::string& file = "") const {
    return toolkit::ofKind<T>(find(from, path, file), file.empty() ? file_ : file, path);
  }

  // A timeline under `key`, loaded now and attached to `node` by attachTimelines: the one way a
  // level loads its timelines.
  void loadTimeline(const std::string& key, const std::string& file, engine::Node* node);
  // The timeline under `key`, or null; silent (a timeline that failed to load said so then).
  engine::Timeline* timeline(std::string_view key) const;
  // Attaches every loaded timeline to its node, once: one attached already keeps playing.
  void attachTimelines();

 private:
  struct NamedTimeline {
    std::string key;
    engine::Ref<engine::Timeline> timeline;
    engine::WeakRef<engine::Node> node;
  };

  engine::Node* parentNode(const char* parent) const;
  void reportMissing(const char* parent, const std::string& path) const;

  engine::WeakRef<engine::Node> root_;
  std::string file_;
  std::vector<std::pair<std::string, engine::WeakRef<engine::Node>>> nodes_;
  std::vector<NamedTimeline> timelines_;
};

}  // namespace levels
