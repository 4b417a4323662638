#include "bridge/banner_report.h"

#include <algorithm>
#include <limits>
#include <string>

#include "bridge/json_conversion.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"

namespace bridge {

int bannerScreenHeight() {
  const auto& controller = engine::SceneController::instance();
  // The view's vertical scale (pixels per design point) times the design height: the screen's
  // height in device pixels, whatever size the window is.
  const double height = static_cast<double>(controller.viewScaleY()) * controller.designSize().height;
  return static_cast<int>(std::clamp(height, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

int64_t integerLikeAtoi(std::string_view text) {
  // A cap far above any screen, so the sum cannot overflow.
  constexpr int64_t kCap = int64_t{1} << 40;
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = std::min(kCap, value * 10 + (text[at] - '0'));
  }
  return negative ? -value : value;
}

bool bannerHeightFits(int64_t height, int screenHeight) {
  return screenHeight > 0 && height >= 0 && height * kBannerShareDivisor <= screenHeight;
}

void handleBannerReport(const json_t* bundleId) {
  if (!json_is_string(bundleId)) {
    engine::logLine("bridge: banner report whose \"bundleid\" is not a string; nothing stored");
  } else {
    const std::string text(json_string_value(bundleId), json_string_length(bundleId));
    const int64_t height = integerLikeAtoi(text);
    const int screenHeight = bannerScreenHeight();
    if (!bannerHeightFits(height, screenHeight)) {
      // Stored, it would squash the scene to a line, to nothing, or flip it.
      engine::logFormat("bridge: banner height \"%s\" is over a quarter of a screen %d pixels high; nothing stored",
                        printable(text).c_str(), screenHeight);
    } else {
      auto& settings = engine::SettingsStore::instance();
      settings.setInteger("adData", height);
      settings.setBool("scaleY", true);
    }
  }
}

}  // namespace bridge
