/*
 * Defines the shared sound bank reference and registers the callback that empties it.
 */
#include "shooting/BallSoundBank.h"

#include "platform/engine/ProcessState.h"

namespace swish {

InterfaceRef<BallSoundBank> BallSoundBank::instance;

namespace {
ProcessStateRegistrar resetInstance([] { BallSoundBank::instance.reset(); });
}  // namespace

}  // namespace swish
