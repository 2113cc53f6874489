/*
 * Holds the chosen mode: TIME at first and again after a process-state reset.
 */
#include "menus/BSKGame.h"

#include "platform/engine/ProcessState.h"

namespace swish {

BSKPlayMode BSKGame::playMode = BSKPlayMode::TIME;

static ProcessStateRegistrar resetPlayMode([] { BSKGame::playMode = BSKPlayMode::TIME; });

}  // namespace swish
