/*
 * Answers the server and the local time from replaceable functions; while one is empty, the server
 * time reads as unset and the local time comes from the device's wall clock.
 */
#include "data/DataClock.h"

#include "platform/engine/Device.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::function<DateTime()> g_server;
std::function<DateTime()> g_local;
// Clearing both functions keeps an installed clock from being called after a reset.
ProcessStateRegistrar g_reset([] {
    g_server = nullptr;
    g_local = nullptr;
});
}  // namespace

DateTime DataClock::ServerNow() { return g_server ? g_server() : DateTime::Unset(); }
DateTime DataClock::LocalNow() { return g_local ? g_local() : DateTime::FromEpochLocal(Device::wallClockSeconds()); }
void DataClock::SetServerClock(std::function<DateTime()> clock) { g_server = std::move(clock); }
void DataClock::SetLocalClock(std::function<DateTime()> clock) { g_local = std::move(clock); }

}  // namespace swish
