/*
 * Runs a two-step gate in front of a link: a timed hold on a circle, then a choice among three
 * sums. A request stores the link and opens the hold step; presses, moves and releases steer the
 * hold, and the regular update call turns a long enough hold into the sum. The right answer closes
 * the gate and hands the link to the callback, while a wrong one or a cancel only closes it. Hit
 * tests and drawing share one layout function, so what is seen is what can be pressed.
 */
#include "grown_up_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "runner/labels.h"

namespace player {

namespace {

// The game's colours: cream card, purple circle, sun ring, sky answers, red cancel.
const runner::Colour kCard{255, 244, 220};
const runner::Colour kInk{38, 50, 72};
const runner::Colour kCircle{142, 98, 217};
const runner::Colour kRing{255, 210, 63};
const runner::Colour kAnswer{108, 198, 242};
const runner::Colour kCancel{240, 82, 79};
const runner::Colour kWhite{255, 255, 255};

// Rounds to the nearest pixel but never below 1, so a tiny window still gets boxes with some size:
// 3 at 0.1 gives 1, not 0.
int scaled(int length, double share) { return std::max(1, static_cast<int>(std::lround(length * share))); }

// A disc of `colour` centred in `box` (panel coordinates); with `share` < 1 only a ring's
// clockwise part from the top, `share` of the way round, between radii `inner` and the rim.
void drawDisc(engine::Image& onto, const PixelBox& box, runner::Colour colour, double inner = 0, double share = 1) {
  const double radius = std::min(box.width, box.height) / 2.0;
  const engine::Point centre = box.centre();
  // Both loops are clipped to the image as well as the box, so a box reaching past an edge writes
  // nothing outside the pixels.
  for (int row = std::max(0, box.y); row < std::min(onto.height, box.y + box.height); ++row)
    for (int column = std::max(0, box.x); column < std::min(onto.width, box.x + box.width); ++column) {
      const double dx = column + 0.5 - centre.x, dy = row + 0.5 - centre.y;
      const double distance = std::sqrt(dx * dx + dy * dy);
      if (distance > radius || distance < inner) continue;
      if (share < 1) {
        // Passing dx first and -dy second turns the zero angle to the top: straight right gives
        // 0.25, straight left gives -0.25, which the next line makes 0.75.
        double turn = std::atan2(dx, -dy) / (2 * M_PI);  // 0 at the top, clockwise
        if (turn < 0) turn += 1;
        if (turn > share) continue;
      }
      uint8_t* to = &onto.pixels[(std::size_t(row) * onto.width + column) * 4];
      to[0] = colour.red;
      to[1] = colour.green;
      to[2] = colour.blue;
      to[3] = 255;
    }
}

void drawText(engine::Image& onto, const std::string& text, const PixelBox& box, runner::Colour ink) {
  const engine::Image label = runner::labelImage(text, box.width, box.height, ink);
  runner::drawOver(onto, label, box.x + (box.width - label.width) / 2, box.y + (box.height - label.height) / 2);
}

// Layout boxes count from the drawable's corner, but the card image starts at the panel's own
// corner.
PixelBox within(const PixelBox& panel, const PixelBox& box) {
  return {box.x - panel.x, box.y - panel.y, box.width, box.height};
}

}  // namespace

// For 1000 × 800 the panel is 700 × 560 at (150, 120), and the circle is 235 wide at (382, 372).
GrownUpCheck::Layout GrownUpCheck::layoutFor(int width, int height) {
  Layout l;
  const int pw = scaled(width, 0.7), ph = scaled(height, 0.7);
  l.panel = {(width - pw) / 2, (height - ph) / 2, pw, ph};
  const int side = scaled(ph, 0.15), inset = scaled(ph, 0.04);
  l.cancel = {l.panel.x + pw - side - inset, l.panel.y + inset, side, side};
  const int circle = scaled(std::min(ph, pw), 0.42);
  l.hold = {l.panel.x + (pw - circle) / 2, l.panel.y + scaled(ph, 0.45), circle, circle};
  const int aw = scaled(pw, 0.2), ah = scaled(ph, 0.26);
  // The answer centres lie at 22, 50 and 78 percent of the panel's width; with a 700 pixel panel
  // the 140 wide boxes start at 234, 430 and 626.
  for (int i = 0; i < 3; ++i)
    l.answers[std::size_t(i)] = {l.panel.x + scaled(pw, 0.22 + 0.28 * i) - aw / 2, l.panel.y + scaled(ph, 0.52), aw, ah};
  return l;
}

GrownUpCheck::GrownUpCheck(std::function<void(const std::string&)> open, unsigned seed)
    : open_(std::move(open)), random_(seed) {}

// A second request leaves the first link and its progress untouched. The size is kept because
// askSum has no size of its own to log places with.
void GrownUpCheck::ask(const std::string& url, int width, int height) {
  if (shown()) {
    engine::logLine("grown-up check: already shown; " + url + " is not opened");
    return;
  }
  url_ = url;
  step_ = Step::Hold;
  holding_ = false;
  width_ = width;
  height_ = height;
  std::string line = "grown-up check: shown before opening " + url;
  if (sayPlaces_) {
    const Layout l = layoutFor(width, height);
    char text[96];
    std::snprintf(text, sizeof text, " (hold at %.0f %.0f, cancel at %.0f %.0f)", double(l.hold.centre().x),
                  double(l.hold.centre().y), double(l.cancel.centre().x), double(l.cancel.centre().y));
    line += text;
  }
  engine::logLine(line);
}

void GrownUpCheck::press(engine::Point at, int width, int height, double now) {
  if (!shown()) return;
  width_ = width;
  height_ = height;
  const Layout l = layoutFor(width, height);
  // Cancel is tested before the step, so it works during both the hold and the sum.
  if (l.cancel.holds(at)) {
    cancel();
    return;
  }
  if (step_ == Step::Hold) {
    if (l.hold.holds(at)) {
      // Only starts the clock; update makes the step change, so `now` must come from the same
      // clock in both calls.
      holding_ = true;
      holdStart_ = now;
    }
    return;
  }
  // A press that hits no answer falls out of the loop and leaves the sum standing.
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    if (!l.answers[i].holds(at)) continue;
    if (answers_[i] != right_) {
      close("a wrong answer");
      return;
    }
    // The link is copied because close clears url_. Closing first also means the check is no
    // longer shown when the callback runs.
    const std::string url = url_;
    close("passed");
    engine::logLine("grown-up check: opening " + url);
    if (open_) open_(url);
    return;
  }
}

void GrownUpCheck::release() { holding_ = false; }

// Sliding back onto the circle does not resume the hold; it takes a new press, which restarts the
// time from zero.
void GrownUpCheck::move(engine::Point at, int width, int height) {
  if (holding_ && !layoutFor(width, height).hold.holds(at)) holding_ = false;
}

void GrownUpCheck::update(double now) {
  if (step_ == Step::Hold && holding_ && now - holdStart_ >= kHoldSeconds) askSum();
}

void GrownUpCheck::cancel() {
  if (shown()) close("cancelled");
}

// Pressed at 10.0 and asked at 11.5, this gives 0.5; the clamp keeps it at 1 when a call comes
// later than the full hold but before update.
double GrownUpCheck::holdShare(double now) const {
  if (step_ != Step::Hold || !holding_) return 0;
  return std::clamp((now - holdStart_) / kHoldSeconds, 0.0, 1.0);
}

// The one way out for a pass, a wrong answer and a cancel alike, so no link or hold is left over
// for the next request.
void GrownUpCheck::close(const char* why) {
  step_ = Step::Closed;
  holding_ = false;
  url_.clear();
  engine::logLine(std::string("grown-up check: closed (") + why + ")");
}

void GrownUpCheck::askSum() {
  step_ = Step::Sum;
  holding_ = false;
  std::uniform_int_distribution<int> number(2, 9), below(0, 2);
  const int a = number(random_), b = number(random_);
  right_ = a + b;
  // Three numbers in a row with the right one smallest, middle or largest alike, so neither its
  // place nor its size gives it away.
  const int first = right_ - below(random_);
  // For 3 + 4 the draws 0, 1 and 2 give 7 8 9, 6 7 8 and 5 6 7. The smallest sum is 4, so no
  // answer falls below 2.
  answers_ = {first, first + 1, first + 2};
  std::shuffle(answers_.begin(), answers_.end(), random_);
  sum_ = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  if (!sayPlaces_ || width_ <= 0) return;
  const Layout l = layoutFor(width_, height_);
  std::string places = "grown-up check: " + sum_ + " answers";
  for (std::size_t i = 0; i < answers_.size(); ++i) {
    char text[64];
    std::snprintf(text, sizeof text, " %d at %.0f %.0f", answers_[i], double(l.answers[i].centre().x),
                  double(l.answers[i].centre().y));
    places += text;
  }
  engine::logLine(places);
}

// The image has the panel's size, not the drawable's, so the caller places it at the layout's
// panel corner.
engine::Image GrownUpCheck::picture(int width, int height, double now) const {
  const Layout l = layoutFor(width, height);
  engine::Image card = runner::filledImage(l.panel.width, l.panel.height, kCard);
  const int pw = l.panel.width, ph = l.panel.height;
  drawText(card, "For grown-ups", {scaled(pw, 0.15), scaled(ph, 0.06), scaled(pw, 0.7), scaled(ph, 0.12)}, kInk);
  const PixelBox line{scaled(pw, 0.08), scaled(ph, 0.25), scaled(pw, 0.84), scaled(ph, 0.1)};
  const PixelBox cancel = within(l.panel, l.cancel);
  drawDisc(card, cancel, kCancel);
  drawText(card, "X", {cancel.x + cancel.width / 4, cancel.y + cancel.height / 4, cancel.width / 2, cancel.height / 2},
           kWhite);
  if (step_ == Step::Sum) {
    drawText(card, sum_, {line.x, line.y - scaled(ph, 0.02), line.width, scaled(ph, 0.16)}, kInk);
    for (std::size_t i = 0; i < answers_.size(); ++i) {
      const PixelBox box = within(l.panel, l.answers[i]);
      runner::fillBox(card, box.x, box.y, box.width, box.height, kAnswer);
      drawText(card, std::to_string(answers_[i]),
               {box.x + box.width / 6, box.y + box.height / 6, box.width * 2 / 3, box.height * 2 / 3}, kWhite);
    }
    return card;
  }
  drawText(card, "Press and hold the circle for 3 seconds", line, kInk);
  const PixelBox hold = within(l.panel, l.hold);
  drawDisc(card, hold, kCircle);
  const double share = holdShare(now);
  // The order matters: the ring is painted over the circle's outer part, from 0.39 of its width to
  // the rim at 0.5, and the dot goes on last.
  if (share > 0) drawDisc(card, hold, kRing, hold.width * 0.39, share);
  const int dot = hold.width * 3 / 10;
  drawDisc(card, {hold.x + (hold.width - dot) / 2, hold.y + (hold.height - dot) / 2, dot, dot}, kCard);
  return card;
}

}  // namespace player
