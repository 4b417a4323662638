/*
 * Keeps a level's nodes and timelines in two lists searched by name. setTree comes first, as
 * look-ups with an empty parent start from its root and reports carry its file name. Parents must
 * be registered before their children, and timelines loaded before attachTimelines binds them to
 * their nodes.
 */
#include "levels/node_registry.h"

#include "engine/trace.h"
#include "toolkit/node_lookup.h"

using namespace engine;

namespace levels {

void NodeRegistry::setTree(Node* root, std::string file) {
  root_ = root;
  file_ = std::move(file);
}

// The first entry with the key decides, even when its node has gone: registering a second node
// under a used key does not replace the first.
Node* NodeRegistry::node(std::string_view key) const {
  for (const auto& [name, found] : nodes_)
    if (name == key) return found.get();
  return nullptr;
}

Node* NodeRegistry::named(std::string_view key) const {
  Node* found = node(key);
  if (!found) engine::reportMissing("node " + file_ + ":" + std::string(key));
  return found;
}

// `parent` is dereferenced, so the root is asked for with "" and not with a null pointer.
Node* NodeRegistry::parentNode(const char* parent) const { return *parent ? node(parent) : root_.get(); }

void NodeRegistry::reportMissing(const char* parent, const std::string& path) const {
  engine::reportMissing("node " + file_ + ":" + (*parent ? std::string(parent) + "/" : "") + path);
}

void NodeRegistry::lookUp(std::initializer_list<const char*> names, const char* parent) {
  Node* in = parentNode(parent);
  for (const char* name : names) {
    Node* found = in ? in->child(name) : nullptr;
    if (!found) reportMissing(parent, name);
    // A child that was not found is registered too, as null, and so holds its name against later
    // entries.
    nodes_.emplace_back(name, found);
  }
}

void NodeRegistry::lookUpNumbered(const std::string& prefix, int first, int last, const char* parent) {
  for (int i = first; i <= last; ++i) lookUp({(prefix + std::to_string(i)).c_str()}, parent);
}

Node* NodeRegistry::lookUpAs(const std::string& key, const std::string& path, const char* parent) {
  Node* in = parentNode(parent);
  Node* found = in ? in->findPath(path) : nullptr;
  if (found == in) found = nullptr;  // an empty path names no node of its own
  if (!found) reportMissing(parent, path);
  nodes_.emplace_back(key, found);
  return found;
}

void NodeRegistry::keep(const std::string& key, Node* node) { nodes_.emplace_back(key, node); }

Node* NodeRegistry::find(Node* from, const std::string& path, const std::string& file) const {
  return toolkit::pathOrReport(from, path, file.empty() ? file_ : file);
}

void NodeRegistry::loadTimeline(const std::string& key, const std::string& file, Node* node) {
  // A timeline that failed to load keeps its entry; attachTimelines passes over it and timeline()
  // gives null.
  timelines_.push_back({key, Timeline::load(file), node});
}

Timeline* NodeRegistry::timeline(std::string_view key) const {
  for (const auto& named : timelines_)
    if (named.key == key) return named.timeline.get();
  return nullptr;
}

void NodeRegistry::attachTimelines() {
  // Attaching again would stop a timeline that already plays.
  for (auto& named : timelines_)
    if (Node* node = named.node.get(); named.timeline && node && named.timeline->attachedNode() != node)
      named.timeline->attachTo(node);
}

}  // namespace levels
