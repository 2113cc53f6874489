/*
 * Defines the shared reference to the level source and registers a callback that empties it.
 */
#include "ranks/ChapterLevelSource.h"

#include "platform/engine/ProcessState.h"

namespace swish {

InterfaceRef<ChapterLevelSource> ChapterLevelSource::instance;

namespace {
ProcessStateRegistrar resetInstance([] { ChapterLevelSource::instance.reset(); });
}  // namespace

}  // namespace swish
