#include "online/TimeManager.h"

#include <cmath>

#include "data/DataClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace swish {

Ref<TimeManager> TimeManager::instance;

namespace {
ProcessStateRegistrar g_reset([] { TimeManager::instance.reset(); });
}  // namespace

void TimeManager::Awake() {
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // Records stamp their server-clock times through this.
    DataClock::SetServerClock(&TimeManager::ServerNow);
}

void TimeManager::OnDestroy() {
    if (instance.get() == this) {
        instance.reset();
        DataClock::SetServerClock(nullptr);
    }
}

DateTime TimeManager::DateTimeLocal() { return DataClock::LocalNow(); }

DateTime TimeManager::ServerNow() { return instance ? instance->getDateTime() : DateTime::Unset(); }

void TimeManager::SetServerTime(const DateTime& serverNow) {
    dateTime = serverNow;
    dateTimeInited = true;
    pendingMs_ = 0;
}

void TimeManager::Update() {
    // A local step at most once a frame, when 0.02 s of real time have passed;
    // it adds the last frame's real duration in whole milliseconds.
    const double now = Time::unscaledTime();
    if (advancedAt_ < 0) advancedAt_ = now;
    if (now - advancedAt_ < 0.02) return;
    advancedAt_ = now;
    if (!dateTimeInited) return;
    pendingMs_ += std::floor(Time::unscaledDeltaTime() * 1000.0);
    const int64_t whole = static_cast<int64_t>(pendingMs_ / 1000.0);
    if (whole > 0) {
        dateTime = dateTime.AddSeconds(whole);
        pendingMs_ -= static_cast<double>(whole) * 1000.0;
    }
}

}  // namespace swish
