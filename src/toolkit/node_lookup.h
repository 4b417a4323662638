#pragma once
// Looking up the nodes a scene needs in its scene files, saying which one is missing. Every
// scene finds its nodes this way; a level does it through its node registry, which keeps them.
//
// A look-up may ask for a kind of node (childOrReport<engine::Button>, ofKind<engine::Sprite>):
// a node of another kind is reported as a missing one is, naming the kind wanted, and gives
// null, so no caller checks a node's kind itself. ofKind is the one place that checks it.
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {
class Button;
class ImageMenuItem;
class ParticleEmitter;
class Sprite;
}  // namespace engine

namespace toolkit {

// The kinds a typed look-up may ask for, as its report names them. A kind without a name here
// cannot be asked for.
template <class T>
struct NodeKind;
template <>
struct NodeKind<engine::Sprite> {
  static constexpr const char* name = "a sprite";
};
template <>
struct NodeKind<engine::ParticleEmitter> {
  static constexpr const char* name = "an emitter";
};
template <>
struct NodeKind<engine::Button> {
  static constexpr const char* name = "a button";
};
template <>
struct NodeKind<engine::ImageMenuItem> {
  static constexpr const char* name = "an image menu item";
};

// Records the `missing` event "node FILE:NAME is not KIND".
void reportWrongKind(const std::string& file, std::string_view name, const char* kind);

// `node` (named `name` in `file`, for the report) as a T, or null. A node of another kind
// records `missing` "node FILE:NAME is not a sprite" (say) once per call and gives null; a null
// node gives null quietly (its absence was reported where it was looked up).
template <class T>
T* ofKind(engine::Node* node, const std::string& file, std::string_view name) {
  if (!node) return nullptr;
  T* typed = dynamic_cast<T*>(node);
  if (!typed) reportWrongKind(file, name, NodeKind<T>::name);
  return typed;
}

// `parent`'s direct child `name`. When it is absent: null and a `missing` event
// "node FILE:NAME" (`file` names the scene file, for the reader). A null parent gives null
// without an event (its own absence was reported already).
engine::Node* childOrReport(engine::Node* parent, const std::string& name, const std::string& file);

// Follows `path` ("a/b/c", each step a direct child of the previous) from `from`, reporting
// the path as missing when a step is absent. An empty path names no node of its own; a null
// `from` gives null without an event.
engine::Node* pathOrReport(engine::Node* from, const std::string& path, const std::string& file);

// The same as a T (ofKind): absent and of another kind are each reported once.
template <class T>
T* childOrReport(engine::Node* parent, const std::string& name, const std::string& file) {
  return ofKind<T>(childOrReport(parent, name, file), file, name);
}
template <class T>
T* pathOrReport(engine::Node* from, const std::string& path, const std::string& file) {
  return ofKind<T>(pathOrReport(from, path, file), file, path);
}

}  // namespace toolkit
