/*
 * A name or path that leads nowhere is recorded through engine::reportMissing and comes back as
 * null, so callers only test the pointer.
 */
#include "toolkit/node_lookup.h"

#include "engine/trace.h"

namespace toolkit {

void reportWrongKind(const std::string& file, std::string_view name, const char* kind) {
  engine::reportMissing("node " + file + ":" + std::string(name) + " is not " + kind);
}

engine::Node* childOrReport(engine::Node* parent, const std::string& name, const std::string& file) {
  if (!parent) return nullptr;
  engine::Node* found = parent->child(name);
  if (!found) engine::reportMissing("node " + file + ":" + name);
  return found;
}

engine::Node* pathOrReport(engine::Node* from, const std::string& path, const std::string& file) {
  if (!from) return nullptr;
  engine::Node* found = from->findPath(path);
  // Getting the start node back counts as absent, so that case is reported as well.
  if (found == from) found = nullptr;
  if (!found) engine::reportMissing("node " + file + ":" + path);
  return found;
}

}  // namespace toolkit
