/*
 * Builds a node tree from a scene file, carrying on with a plain node or a default value where an
 * entry is wrong. For each entry build() checks the limits, has make() create the node for its
 * kind, applies the entry's properties and then builds its children. An entry of kind "file" goes
 * through include() back into loadFile(), so included files share one Loader with its include
 * chain, node count and report flags. SceneFile::load uses a new Loader for each call.
 */
#include "engine/scene_file.h"

#include <algorithm>
#include <vector>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/scene_document.h"
#include "engine/sprite.h"
#include "engine/trace.h"

namespace engine {
namespace {

// The function-local static is made on first use, so the factory can be set or called whatever the
// order of static initialization. Returning a reference lets setParticleFactory assign through it.
SceneFile::ParticleFactory& particleFactory() {
  static SceneFile::ParticleFactory factory;
  return factory;
}

// A missing key and a value of another type both give an empty string; applyProperties logs the
// wrong type later.
std::string stringMember(const json_t* entry, const char* key) {
  const json_t* value = json_object_get(entry, key);
  return json_is_string(value) ? std::string(json_string_value(value)) : std::string();
}

// Builds one load's tree; keeps the include chain (for cycles) and the node budget.
class Loader {
 public:
  Ref<Node> loadFile(const std::string& name, int depth) {
    SceneDocumentError error;
    JsonDocument document = readSceneDocument(name, error);
    if (!document) {
      reportMissing("scene file " + name);
      return nullptr;
    }
    // A borrowed reference: document must stay alive until build() returns.
    json_t* root = json_object_get(document.get(), "root");
    if (!json_is_object(root)) {
      logLine("scene file " + name + ": no \"root\" node object");
      reportMissing("scene file " + name);
      return nullptr;
    }
    // The name is on the chain only while its own tree is being built, so a file may be included
    // twice side by side but not inside itself.
    includes_.push_back(name);
    Ref<Node> node = build(name, root, depth);
    includes_.pop_back();
    return node;
  }

 private:
  Ref<Node> build(const std::string& file, json_t* entry, int depth) {
    if (!json_is_object(entry)) {
      logLine("scene file " + file + ": a node entry that is not an object was skipped");
      return nullptr;
    }
    // The root has depth 0, so levels 0 to kMaxNodeDepth are kept.
    if (depth > SceneFile::kMaxNodeDepth) {
      if (!depthReported_) logLine("scene file " + file + ": nodes nested too deep; the deeper ones were dropped");
      depthReported_ = true;
      return nullptr;
    }
    if (nodes_ >= SceneFile::kMaxNodes) {
      if (!budgetReported_) logLine("scene file " + file + ": too many nodes; the rest were dropped");
      budgetReported_ = true;
      return nullptr;
    }
    // An entry of kind "file" uses up two of the budget when its file loads: one here and one for
    // the root of that file.
    ++nodes_;

    std::string kind = "node";
    // A kind that is not a string becomes "?", which make() logs as unknown; a missing kind means
    // a plain node.
    if (const json_t* value = json_object_get(entry, "kind")) kind = json_is_string(value) ? json_string_value(value) : "?";
    const std::string label = describe(file, entry);
    Ref<Node> node = make(kind, entry, depth, label);
    if (!node) return nullptr;  // out of memory
    // For an included file, node is that file's root, so the including entry's properties override
    // what the file set.
    applyProperties(kind, entry, *node, label);

    if (json_t* children = json_object_get(entry, "children")) {
      if (!json_is_array(children)) {
        logLine(label + ": \"children\" should be a list; ignored");
      } else {
        std::size_t index;
        json_t* child;
        json_array_foreach(children, index, child) {
          // Skipped and dropped entries come back null, and their siblings are still tried.
          if (Ref<Node> made = build(file, child, depth + 1)) node->add(made);
        }
      }
    }
    return node;
  }

  Ref<Node> make(const std::string& kind, json_t* entry, int depth, const std::string& label) {
    if (kind == "node") return Node::create();
    if (kind == "sprite") {
      const std::string image = stringMember(entry, "image");
      Ref<Sprite> sprite = image.empty() ? nullptr : Sprite::create(image);  // a missing image is reported
      if (!sprite) sprite = Sprite::createEmpty();
      return sprite;
    }
    if (kind == "button")
      return Button::create(stringMember(entry, "normal"), stringMember(entry, "pressed"), stringMember(entry, "disabled"));
    if (kind == "particle") {
      const std::string particles = stringMember(entry, "file");
      if (particles.empty()) logLine(label + ": a particle node needs a \"file\"; loaded as a plain node");
      Ref<Node> emitter;
      if (!particles.empty())
        emitter = particleFactory() ? particleFactory()(particles) : Ref<Node>(ParticleEmitter::create(particles));
      return emitter ? emitter : Node::create();
    }
    if (kind == "file") return include(label, stringMember(entry, "file"), depth);
    logLine(label + ": unknown kind \"" + kind + "\"; loaded as a plain node");
    return Node::create();
  }

  Ref<Node> include(const std::string& label, const std::string& included, int depth) {
    if (included.empty()) {
      logLine(label + ": an included subtree needs a \"file\"; loaded as a plain node");
      return Node::create();
    }
    // If a.json includes b.json and b.json includes a.json, the chain holds both names when the
    // second a.json is met, and a plain node takes its place. Names are compared as written.
    if (std::find(includes_.begin(), includes_.end(), included) != includes_.end()) {
      logLine(label + ": \"" + included + "\" is already being loaded (an include cycle); loaded as a plain node");
      return Node::create();
    }
    // The chain counts the top file, so with a limit of 2, A may include B and B may include C,
    // but at C the size is 3 and a further include is refused.
    if (static_cast<int>(includes_.size()) > SceneFile::kMaxIncludeDepth) {
      logLine(label + ": includes nested too deep at \"" + included + "\"; loaded as a plain node");
      return Node::create();
    }
    // The included root takes this entry's place in the tree, so it keeps the same depth.
    Ref<Node> subtree = loadFile(included, depth);
    // A plain node stands in for a file that failed to load, so the entry's name, position and
    // children still apply.
    return subtree ? subtree : Node::create();
  }

  static std::string describe(const std::string& file, const json_t* entry) {
    const std::string name = stringMember(entry, "name");
    return "scene file " + file + ": node \"" + name + "\"";
  }

  // Sets every property the entry names; a bad value is logged and leaves the default.
  void applyProperties(const std::string& kind, json_t* entry, Node& node, const std::string& label) {
    // The type-specific keys below are matched against the entry's kind, not the node's type:
    // "flipX" on a "file" entry is logged as unknown even when the included root is a sprite.
    auto* sprite = dynamic_cast<Sprite*>(&node);
    auto* button = dynamic_cast<Button*>(&node);
    const char* key;
    json_t* value;
    json_object_foreach(entry, key, value) {
      const std::string k = key;
      bool good = true;
      bool known = true;
      if (k == "kind" || k == "children" || k == "comment") {
        // handled elsewhere, or notes for the reader
      } else if (k == "name") {
        good = json_is_string(value);
        if (good) node.setName(json_string_value(value));
      } else if (k == "tag") {
        int tag = 0;
        good = readInteger(value, tag);
        if (good) node.setTag(tag);
      } else if (k == "position") {
        Point p;
        good = readPoint(value, p);
        if (good) node.setPosition(p);
      } else if (k == "anchor") {
        Point p;
        good = readPoint(value, p);
        if (good) node.setAnchor(p);
      } else if (k == "size") {
        Size s;
        good = readSize(value, s);
        if (good) node.setContentSize(s);
      } else if (k == "scale") {
        Point s;
        good = readScale(value, s);
        if (good) node.setScale(s.x, s.y);
      } else if (k == "rotation") {
        float degrees = 0;
        good = readNumber(value, degrees);
        if (good) node.setRotation(degrees);
      } else if (k == "opacity") {
        uint8_t opacity = 255;
        good = readOpacity(value, opacity);
        if (good) node.setOpacity(opacity);
      } else if (k == "visible") {
        good = json_is_boolean(value);
        if (good) node.setVisible(json_is_true(value));
      } else if (k == "z") {
        int z = 0;
        good = readInteger(value, z);
        if (good) node.setZOrder(z);
      } else if (k == "globalZ") {
        float z = 0;
        good = readNumber(value, z);
        if (good) node.setGlobalZOrder(z);
      } else if (k == "color") {
        Color c;
        good = readColor(value, c);
        if (good) node.setColor(c);
      } else if (k == "flipX" && (kind == "sprite" || kind == "button")) {
        good = json_is_boolean(value);
        if (good && sprite) sprite->setFlippedX(json_is_true(value));
        if (good && button) button->setFlippedX(json_is_true(value));
      } else if ((k == "enabled" || k == "touchEnabled") && kind == "button") {
        good = json_is_boolean(value);
        if (good && button && k == "enabled") button->setEnabled(json_is_true(value));
        if (good && button && k == "touchEnabled") button->setTouchEnabled(json_is_true(value));
      } else if ((k == "image" && kind == "sprite") || (k == "file" && (kind == "particle" || kind == "file")) ||
                 ((k == "normal" || k == "pressed" || k == "disabled") && kind == "button")) {
        // Only the type is checked now: with "image": 5, make() saw an empty string and made an
        // empty sprite, and the bad value is logged below.
        good = json_is_string(value);  // used when the node was made
      } else {
        known = false;
      }
      if (!known) {
        // An unknown kind was logged already; its extra keys are expected.
        if (kind == "node" || kind == "sprite" || kind == "button" || kind == "particle" || kind == "file")
          logLine(label + ": unknown property \"" + k + "\"; ignored");
      } else if (!good) {
        logLine(label + ": bad value for \"" + k + "\"; ignored");
      }
    }
  }

  std::vector<std::string> includes_;
  int nodes_ = 0;
  bool depthReported_ = false;
  bool budgetReported_ = false;
};

}  // namespace

Ref<Node> SceneFile::load(const std::string& name) {
  Loader loader;
  return loader.loadFile(name, 0);
}

// An empty factory brings back ParticleEmitter::create for particle nodes built from then on.
void SceneFile::setParticleFactory(ParticleFactory factory) { particleFactory() = std::move(factory); }

}  // namespace engine
