// What a child sees at every screenshot moment of the whole autoplay (each second of game time,
// as `--screenshot-dir` writes them): no prop lies over a character's face (eyes to mouth), but
// for what the game puts there on purpose, and every panel lies inside the design area with what
// sits on it. The face boxes, the faces' own parts and the panels are in tests/data/faces.json.
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/scene_controller.h"
#include "harness/autoplay.h"
#include "harness/game_driver.h"
#include "harness/sight.h"
#include "harness/walkthrough.h"
#include "support/walkthrough_steps.h"

namespace {

using engine::Point;
using engine::Rect;
using harness::Drawn;

struct Face {
  std::string image;
  float box[4];  // left, top, right, bottom: fractions of the picture from its top left
};

struct Rules {
  std::vector<Face> faces;
  std::vector<std::string> parts, onPurpose, panels;
};

std::vector<std::string> imagesOf(json_t* root, const char* key) {
  std::vector<std::string> images;
  json_t* list = json_object_get(json_object_get(root, key), "images");
  std::size_t i;
  json_t* value;
  json_array_foreach(list, i, value) if (json_is_string(value)) images.push_back(json_string_value(value));
  return images;
}

Rules loadRules() {
  Rules rules;
  json_error_t error;
  json_t* root = json_load_file(TOVARIN_TEST_DATA_DIR "/faces.json", 0, &error);
  if (!root) {
    ADD_FAILURE() << "faces.json line " << error.line << ": " << error.text;
    return rules;
  }
  std::size_t i;
  json_t* face;
  json_array_foreach(json_object_get(root, "faces"), i, face) {
    const char* image = json_string_value(json_object_get(face, "image"));
    Face f{image ? image : "", {0, 0, 0, 0}};
    for (std::size_t k = 0; k < 4; ++k) f.box[k] = float(json_number_value(json_array_get(json_object_get(face, "box"), k)));
    rules.faces.push_back(f);
  }
  rules.parts = imagesOf(root, "parts");
  rules.onPurpose = imagesOf(root, "onPurpose");
  rules.panels = imagesOf(root, "panels");
  json_decref(root);
  return rules;
}

// A listed picture, one in a listed folder ("makeup/item_1/"), or, for an entry without a folder,
// a picture of that name anywhere (the photo in the data folder).
bool listed(const std::vector<std::string>& list, const std::string& image) {
  for (const std::string& entry : list) {
    if (image == entry || (entry.back() == '/' && image.rfind(entry, 0) == 0)) return true;
    if (entry.find('/') == std::string::npos && image.size() > entry.size() &&
        image.compare(image.size() - entry.size() - 1, std::string::npos, "/" + entry) == 0)
      return true;
  }
  return false;
}

std::string imageOf(const Drawn& drawn) {
  for (const engine::DrawQuad& quad : drawn.quads)
    if (quad.texture) return quad.texture->name();
  return "";
}

// A quad's local point (fractions of its picture from the top left) in world space.
Point onQuad(const engine::DrawQuad& quad, float fx, float fy) {
  return quad.toWorld.apply(Point{quad.offset.x + fx * quad.size.width, quad.offset.y + (1 - fy) * quad.size.height});
}

Rect worldBox(const engine::DrawQuad& quad) {
  return quad.toWorld.apply(Rect{quad.offset, quad.size});
}

bool sameBox(const Rect& a, const Rect& b) {
  constexpr float kStill = 0.01f;
  return std::fabs(a.minX() - b.minX()) < kStill && std::fabs(a.minY() - b.minY()) < kStill &&
         std::fabs(a.maxX() - b.maxX()) < kStill && std::fabs(a.maxY() - b.maxY()) < kStill;
}

std::string describe(const Rect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", r.minX(), r.minY(), r.maxX(), r.maxY());
  return text;
}

constexpr int kSamples = 10;           // a face box is sampled on a 10 x 10 grid
constexpr int kCoveredSamples = 8;     // this many covered samples make a prop on the face
constexpr float kPanelSlack = 1.5f;    // points a panel or what is on it may stand out

struct Findings {
  std::map<std::string, std::string> faults;  // one line per fault, first moment only

  void add(const std::string& key, const std::string& line) { faults.emplace(key, line); }
};

// Props over faces at this moment.
void checkFaces(const Rules& rules, const std::vector<Drawn>& drawn, double now, Findings& findings) {
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const std::string image = imageOf(drawn[i]);
    auto face = std::find_if(rules.faces.begin(), rules.faces.end(), [&](const Face& f) { return f.image == image; });
    if (face == rules.faces.end() || drawn[i].quads.empty()) continue;
    const engine::DrawQuad& quad = drawn[i].quads.front();
    std::vector<Point> samples;
    for (int y = 0; y < kSamples; ++y)
      for (int x = 0; x < kSamples; ++x)
        samples.push_back(onQuad(quad, face->box[0] + (face->box[2] - face->box[0]) * (static_cast<float>(x) + 0.5f) / kSamples,
                                 face->box[1] + (face->box[3] - face->box[1]) * (static_cast<float>(y) + 0.5f) / kSamples));
    const Rect figure = worldBox(quad);
    if (!harness::kDesignArea.contains(samples[samples.size() / 2])) continue;  // a figure off screen
    std::vector<bool> seen(samples.size(), true);
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const std::string prop = imageOf(drawn[j]);
      if (prop.empty() || dynamic_cast<const engine::ParticleEmitter*>(drawn[j].node)) continue;
      if (listed(rules.parts, prop) || listed(rules.onPurpose, prop) || prop == image) continue;
      int covered = 0;
      std::vector<bool> hit(samples.size(), false);
      for (std::size_t k = 0; k < samples.size(); ++k) {
        hit[k] = harness::alphaAt(drawn[j], samples[k]) >= 128;
        covered += seen[k] && hit[k];
      }
      // Something larger than the picture that carries the face (a panel, a car, the popup's
      // shade) is scenery in front of the character: what lies on it lies on it, not on the face.
      const Rect box = worldBox(drawn[j].quads.front());
      if (box.size.width * box.size.height > figure.size.width * figure.size.height) {
        for (std::size_t k = 0; k < samples.size(); ++k) seen[k] = seen[k] && !hit[k];
        continue;
      }
      if (covered < kCoveredSamples) continue;
      char line[256];
      std::snprintf(line, sizeof line, "%.0f s: '%s' (%s) covers %d%% of the face of %s", now,
                    drawn[j].node->name().c_str(), prop.c_str(), covered, image.c_str());
      findings.add(prop + " on " + image, line);
    }
  }
}

// A panel, and what sits on it, off the design area. `before` holds the panels' boxes of the
// frame before: only a panel that stands still is judged (one sliding in may be cut).
void checkPanels(const Rules& rules, const std::vector<Drawn>& drawn, const std::map<const engine::Node*, Rect>& before,
                 double now, Findings& findings) {
  const Rect area = harness::kDesignArea;
  auto inside = [](const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - kPanelSlack && inner.maxX() <= outer.maxX() + kPanelSlack &&
           inner.minY() >= outer.minY() - kPanelSlack && inner.maxY() <= outer.maxY() + kPanelSlack;
  };
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const std::string image = imageOf(drawn[i]);
    if (!listed(rules.panels, image)) continue;
    const Rect box = worldBox(drawn[i].quads.front());
    auto was = before.find(drawn[i].node);
    if (was == before.end() || !sameBox(was->second, box)) continue;
    if (!box.intersects(area)) continue;  // parked off screen until its turn
    if (!inside(box, area))
      findings.add("panel " + image, std::to_string(int(now)) + " s: panel '" + drawn[i].node->name() + "' (" + image +
                                         ") at " + describe(box) + " is cut by the screen's edge");
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const std::string on = imageOf(drawn[j]);
      if (on.empty() || dynamic_cast<const engine::ParticleEmitter*>(drawn[j].node) || drawn[j].quads.front().opacity < 128)
        continue;
      // On the panel: one of its own, or a smaller picture mostly over it.
      const Rect thing = worldBox(drawn[j].quads.front());
      const float overX = std::min(thing.maxX(), box.maxX()) - std::max(thing.minX(), box.minX());
      const float overY = std::min(thing.maxY(), box.maxY()) - std::max(thing.minY(), box.minY());
      const bool mostlyOver = overX > 0 && overY > 0 && overX * overY * 2 > thing.size.width * thing.size.height &&
                              thing.size.width <= box.size.width;
      bool own = false;
      for (const engine::Node* n = drawn[j].node; n && !own; n = n->parent()) own = n == drawn[i].node;
      // Page arrows set beside a panel are its own on purpose; what stands in it must fit.
      if (!((own && box.contains(thing.center())) || mostlyOver) || inside(thing, box)) continue;
      findings.add("on " + image + " " + on, std::to_string(int(now)) + " s: '" + drawn[j].node->name() + "' (" + on +
                                                 ") at " + describe(thing) + " hangs off panel '" +
                                                 drawn[i].node->name() + "' at " + describe(box));
    }
  }
}

std::map<const engine::Node*, Rect> panelBoxes(const Rules& rules, const std::vector<Drawn>& drawn) {
  std::map<const engine::Node*, Rect> boxes;
  for (const Drawn& d : drawn)
    if (listed(rules.panels, imageOf(d))) boxes[d.node] = worldBox(d.quads.front());
  return boxes;
}

class FacesAndPanels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rules_ = new Rules(loadRules());
    findings_ = new Findings;
    harness::GameDriver driver({}, false);
    double next = 1;
    std::map<const engine::Node*, Rect> before;
    std::vector<engine::WeakRef<engine::Node>> keep;  // the panels of the frame before, while alive
    driver.host().setAfterFrame([&] {
      engine::Node* scene = driver.scene();
      if (!scene) return;
      const double now = engine::SceneController::instance().hostTime();
      const bool moment = now + 1e-6 >= next;
      const bool judgePanels = !before.empty();
      if (!moment && !judgePanels) return;
      const std::vector<Drawn> drawn = harness::drawnNodes(*scene);
      if (judgePanels) {
        std::map<const engine::Node*, Rect> alive;
        for (const auto& ref : keep)
          if (engine::Node* node = ref.get(); node && before.count(node)) alive[node] = before[node];
        checkPanels(*rules_, drawn, alive, now, *findings_);
        before.clear();
        keep.clear();
      }
      if (!moment) return;
      next += 1;
      checkFaces(*rules_, drawn, now, *findings_);
      before = panelBoxes(*rules_, drawn);
      for (const auto& [node, box] : before) keep.emplace_back(const_cast<engine::Node*>(node));
    });
    driver.host().launch();
    const harness::AutoplayResult result = harness::autoplay(driver, harness::levelsWithWalkthroughs());
    played_ = result.succeeded;
    driver.host().setAfterFrame({});
  }
  static void TearDownTestSuite() {
    delete rules_;
    delete findings_;
  }

  static std::vector<std::string> faultsOf(const std::string& kind) {
    std::vector<std::string> lines;
    for (const auto& [key, line] : findings_->faults)
      if ((kind == "panel") == (key.rfind("panel ", 0) == 0 || key.rfind("on ", 0) == 0)) lines.push_back(line);
    return lines;
  }

  static Rules* rules_;
  static Findings* findings_;
  static bool played_;
};

Rules* FacesAndPanels::rules_ = nullptr;
Findings* FacesAndPanels::findings_ = nullptr;
bool FacesAndPanels::played_ = false;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST_F(FacesAndPanels, FacesNoPropCoversAFaceButWhatTheGamePutsThereOnPurpose) {
  ASSERT_TRUE(played_);
  EXPECT_FALSE(rules_->faces.empty());
  const std::vector<std::string> faults = faultsOf("face");
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(FacesAndPanels, PanelsLieInsideTheScreenWithWhatSitsOnThem) {
  ASSERT_TRUE(played_);
  EXPECT_FALSE(rules_->panels.empty());
  const std::vector<std::string> faults = faultsOf("panel");
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The drum design chosen in level 10 takes the place of the kit that was built, not a place on
// top of it.
TEST(NothingDrawnOver, TheChosenDrumKitReplacesTheKitThatWasBuilt) {
  harness::GameDriver driver;
  ASSERT_TRUE(driver.enterLevel(10));
  ASSERT_TRUE(tovarin::testing::playUntil(driver, 10, "done with the drum kit"));
  const engine::Node* chosen = driver.find("drumLayer/drum");
  ASSERT_NE(chosen, nullptr);
  EXPECT_TRUE(chosen->visible());
  for (const char* built : {"drumLayer/drum_0", "drumLayer/drum_1", "drumLayer/drum_2", "drumLayer/drum_3",
                            "drumLayer/repair"}) {
    const engine::Node* part = driver.find(built);
    ASSERT_NE(part, nullptr) << built;
    EXPECT_FALSE(part->visible()) << built << " is still drawn under the chosen kit";
  }
}

}  // namespace
