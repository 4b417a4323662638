#pragma once
// The grown-up check the window player puts before any link out of the game (the store page,
// the privacy page): press and hold a circle for 3 s, then pick the sum of two numbers out of
// three answers. A small child cannot pass it; a grown-up does in seconds. Cancel, a wrong answer
// or the back key close it and open nothing; passing opens the link once. The game is not told:
// it asked for the link as ever, and goes on under the check as it was.
//
// Positions and sizes are drawable pixels of the window, y down.
#include <array>
#include <functional>
#include <random>
#include <string>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace player {

struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool holds(engine::Point at) const {
    return at.x >= float(x) && at.x < float(x + width) && at.y >= float(y) && at.y < float(y + height);
  }
  engine::Point centre() const { return {float(x) + float(width) / 2, float(y) + float(height) / 2}; }
};

class GrownUpCheck {
 public:
  enum class Step { Closed, Hold, Sum };
  static constexpr double kHoldSeconds = 3;

  // Where everything is in a drawable of `width` × `height` pixels.
  struct Layout {
    PixelBox panel, cancel, hold;
    std::array<PixelBox, 3> answers;
  };
  static Layout layoutFor(int width, int height);

  // `open` gets the link once the check is passed. The numbers come from a generator of the
  // check's own (never the game's, whose draws the trace shows).
  explicit GrownUpCheck(std::function<void(const std::string&)> open, unsigned seed = std::random_device{}());

  // Shows the check before `url` in a drawable of `width` × `height`; while one is shown,
  // another link is refused.
  void ask(const std::string& url, int width, int height);
  bool shown() const { return step_ != Step::Closed; }
  Step step() const { return step_; }
  // The pointer went down at `at` in a drawable of `width` × `height` at `now` seconds.
  void press(engine::Point at, int width, int height, double now);
  void release();
  // The pointer moved to `at`: off the circle, the hold is let go.
  void move(engine::Point at, int width, int height);
  // Moves from holding to the sum once the circle was held long enough.
  void update(double now);
  void cancel();
  // Also log where the circle, the cancel button and the answers are (for the window test).
  void sayWhereThingsAre(bool say) { sayPlaces_ = say; }

  // The sum "a + b = ?" and the three answers in the order shown.
  const std::string& sumText() const { return sum_; }
  const std::array<int, 3>& answers() const { return answers_; }
  int rightAnswer() const { return right_; }
  // The held share of the 3 s, 0..1.
  double holdShare(double now) const;
  // The panel as a picture of the layout's panel size.
  engine::Image picture(int width, int height, double now) const;

 private:
  void close(const char* why);
  void askSum();

  std::function<void(const std::string&)> open_;
  std::mt19937 random_;
  Step step_ = Step::Closed;
  std::string url_;
  bool sayPlaces_ = false;
  int width_ = 0, height_ = 0;  // the drawable at the last press
  bool holding_ = false;
  double holdStart_ = 0;
  std::string sum_;
  std::array<int, 3> answers_{};
  int right_ = 0;
};

}  // namespace player
