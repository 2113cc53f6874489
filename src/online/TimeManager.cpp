/*
 * Keeps an estimate of the server's clock: one coroutine polls the server and sets the time, and
 * the per-frame Update carries it forward by whole seconds in between. Awake makes the first
 * instance the shared one, hands its clock to DataClock and starts both requests; OnDestroy
 * withdraws the instance and the clock again. Failed requests and unreadable answers leave the
 * earlier values in place.
 */
#include "online/TimeManager.h"

#include <cmath>
#include <string>

#include "data/DataClock.h"
#include "data/DataPlayer.h"
#include "online/ServerApi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace swish {

Ref<TimeManager> TimeManager::instance;

namespace {
ProcessStateRegistrar g_reset([] { TimeManager::instance.reset(); });

std::string UidText() { return std::to_string(DataPlayer::getInstance().Uid()); }
}  // namespace

void TimeManager::Awake() {
    // A second instance destroys its own object and returns before it starts a request. The
    // matching check in OnDestroy keeps its end from clearing the first one's clock.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    // Records stamp their server-clock times through this.
    DataClock::SetServerClock(&TimeManager::ServerNow);
    StartRoutine(TimeChain());
    RequestServerOpenTime(OPEN_TIME_DELAY_SECONDS);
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
    // The estimate runs on from this moment.
    advancedAt_ = Time::unscaledTime();
    // The fraction left over belongs to the previous estimate; kept, it would make the first
    // second after this answer come early.
    pending_ = 0;
}

void TimeManager::RequestServerOpenTime(float delaySeconds) { StartRoutine(ServerOpenTimeRun(delaySeconds)); }

Routine TimeManager::TimeChain() {
    while (true) {
        const std::string url = ServerApi::Url("/time", {{"uid", UidText()}});
        Log::Info("TimeManager.RequestTime " + url);
        const WebResult r = co_await ServerApi::Get(url, gameObject());
        // The short delay stands unless the request succeeds. An answer that arrives without a
        // readable time still gets the long one.
        float next = TIME_RETRY_SECONDS;
        if (r.ok()) {
            Log::Info("RequestTime Received: " + ServerApi::ForLog(r.body));
            const nlohmann::json j = ServerApi::Parse(r.body);
            if (auto text = ServerApi::Text(j, "time")) {
                Log::Info("RequestTime Received: " + ServerApi::ForLog(*text));
                if (auto t = DateTime::ParseExact(*text)) SetServerTime(*t);
            }
            next = TIME_EVERY_SECONDS;
        } else {
            Log::Warning("RequestTime Web Error: " + ServerApi::ErrorText(r));
        }
        co_await WaitRealtime(next);
    }
}

Routine TimeManager::ServerOpenTimeRun(float delaySeconds) {
    if (delaySeconds > 0) co_await WaitRealtime(delaySeconds);
    const std::string url = ServerApi::Url("/serveropentime", {{"uid", UidText()}});
    Log::Info("TimeManager.RequestServerOpenTime " + url);
    const WebResult r = co_await ServerApi::Get(url, gameObject());
    if (!r.ok()) {
        Log::Warning("RequestServerOpenTime Web Error: " + ServerApi::ErrorText(r));
        co_return;
    }
    Log::Info("RequestServerOpenTime Received: " + ServerApi::ForLog(r.body));
    const nlohmann::json j = ServerApi::Parse(r.body);
    const auto text = ServerApi::Text(j, "time");
    if (!text) co_return;
    const auto t = DateTime::ParseExact(*text);
    if (!t) co_return;
    Log::Info("RequestServerOpenTime Received: " + ServerApi::ForLog(*text));
    serverOpenTime = *t;
    // The time chain already runs; a second one is not started here.
}

void TimeManager::Update() {
    // A local step at most once a frame, once 0.02 s of real time have
    // passed; it adds all the real time since the last step, so the
    // estimate keeps pace at any frame rate.
    const double now = Time::unscaledTime();
    // The field starts at -1, so the first frame only sets the starting point: the difference is
    // then 0 and the next line returns.
    if (advancedAt_ < 0) advancedAt_ = now;
    if (now - advancedAt_ < 0.02) return;
    const double passed = now - advancedAt_;
    advancedAt_ = now;
    if (!dateTimeInited) return;
    pending_ += passed;
    // Only whole seconds are added and the fraction is carried over: with 0.98 pending and 0.05
    // passed, the sum is 1.03, so the clock moves by one second and 0.03 stays.
    const double whole = std::floor(pending_);
    if (whole >= 1) {
        dateTime = dateTime.AddSeconds(static_cast<int64_t>(whole));
        pending_ -= whole;
    }
}

}  // namespace swish
