/*
 * Defines the shared level value, put back to 0 on process reset.
 */
#include "data/DataSession.h"

#include "platform/engine/ProcessState.h"

namespace swish {

int32_t DataSession::lastPlayedLevel = 0;

namespace {
ProcessStateRegistrar g_reset([] { DataSession::lastPlayedLevel = 0; });
}  // namespace

}  // namespace swish
