/*
 * Sets the starting values: frame 0, visible size 960 by 640.
 */
#include "engine/loop_state.h"

namespace engine {

uint64_t LoopState::frame_ = 0;
Size LoopState::visibleSize_ = LoopState::kDefaultVisibleSize;

}  // namespace engine
