#pragma once
// The banner report: the Java side's answer to "loadAdMobBanner", parameters {"bundleid": "<height>"}
// with the banner's height in device pixels. It is handled by the bridge itself.
#include <jansson.h>

#include <cstdint>
#include <string_view>

namespace bridge {

// The screen height the banner squash divides by, in device pixels: the view's vertical scale
// factor times the design height, truncated (the window's height in pixels under exact fit).
int bannerScreenHeight();

// The leading integer of `text` as C's atoi reads it (white space, a sign, digits; 0 when there
// are none), saturated instead of overflowing.
int64_t integerLikeAtoi(std::string_view text);

// Largest share of the screen's height a banner may take: real banners take about a tenth, and a
// taller one would leave the scene too flat to play.
constexpr int kBannerShareDivisor = 4;

// Whether a banner `height` pixels high may squash a scene on a screen `screenHeight` pixels high:
// 0 <= height <= screenHeight / kBannerShareDivisor.
bool bannerHeightFits(int64_t height, int screenHeight);

// Handles the "bundleid" member of a reply: a usable height (bannerHeightFits) is stored as
// "adData" with "scaleY" = true; anything else is logged and stores nothing.
// Either way the caller then sends "hideAd", so the banner never covers a scene that was not
// fitted under it.
void handleBannerReport(const json_t* bundleId);

}  // namespace bridge
