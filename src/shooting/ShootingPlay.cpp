/*
 * Holds the shared reference to the running play and registers a callback emptying it.
 */
#include "shooting/ShootingPlay.h"

#include "platform/engine/ProcessState.h"

namespace swish {

InterfaceRef<ShootingPlay> ShootingPlay::instance;

namespace {
ProcessStateRegistrar resetInstance([] { ShootingPlay::instance.reset(); });
}  // namespace

}  // namespace swish
