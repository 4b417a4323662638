#pragma once
// A game run against the loopback test server standing in for the promotion server. Frames
// keep pace with the network, so answers arrive while the scenes that asked still run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/http_client.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "harness/game_driver.h"
#include "promotion/promotion.h"
#include "support/test_http_server.h"

class PromotionNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    savedServer_ = Promotion::server();
    // Slow answers fail within a second instead of the usual thirty.
    Promotion::setReadTimeout(1.0);
  }

  void TearDown() override {
    stop();
    Promotion::setServer(savedServer_);
    Promotion::setReadTimeout(30);
    Promotion::setListDeadline(Promotion::kListDeadline);
  }

  // A new game host talking to `base` (default: the test server); launched or not.
  harness::GameDriver& start(bool launch, const std::string& base = "") {
    stop();
    host::HostOptions options;
    options.paceWithNetwork = true;
    options.promotionUrl = base.empty() ? server_.url("") : base;
    driver_ = std::make_unique<harness::GameDriver>(options, launch);
    return *driver_;
  }

  // Ends the game run and drops list fetches still under way.
  void stop() {
    driver_.reset();
    engine::HttpClient::destroyInstance();
  }

  // The promotion settings as the splash leaves them.
  static void resetPromotionState() {
    auto& store = engine::SettingsStore::instance();
    for (const char* key : {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"})
      store.setString(key, "NULL");
    store.setBool("laodingImages", true);
    for (const char* key : {"downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete"})
      store.setBool(key, false);
  }

  // Serves a `width` × `height` PNG picture at `path` and returns its bytes.
  std::string servePicture(const std::string& path, int width, int height) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 37 % 251);
    server_.writeFile(path, "");
    if (!engine::writePng(server_.folder() + path, image)) ADD_FAILURE() << "cannot write " << path;
    return engine::readFile(server_.folder() + path).value_or("");
  }

  static std::string text(const std::string& key) { return engine::SettingsStore::instance().getString(key, "?"); }

  // Files in the writable folder whose names start with `prefix`.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(driver_->host().dataDir(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  test_support::TestHttpServer server_;
  std::unique_ptr<harness::GameDriver> driver_;

 private:
  std::string savedServer_;
};
