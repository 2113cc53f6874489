#pragma once
#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The game server's clock, estimated. It asks the server for its time when
// it wakes and then every 100 s (15 s after a failure), in one chain that
// never ends, fetches once the server's opening time, and between answers
// advances the last answer by the real time that has passed. Until a
// server time is received it answers 1970-01-01 00:00:00.
class TimeManager : public Component {
public:
    static Ref<TimeManager> instance;

    static constexpr float TIME_EVERY_SECONDS = 100;
    static constexpr float TIME_RETRY_SECONDS = 15;
    static constexpr float OPEN_TIME_DELAY_SECONDS = 1;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    DateTime getDateTime() const { return dateTimeInited ? dateTime : DateTime::Unset(); }
    bool isDateTimeInited() const { return dateTimeInited; }
    DateTime ServerOpenTime() const { return dateTimeInited ? serverOpenTime : DateTime::Unset(); }
    // The device's current local date-time.
    static DateTime DateTimeLocal();

    // Starts the opening-time request after the delay (real time).
    void RequestServerOpenTime(float delaySeconds);

    // A parsed answer of the server's time request.
    void SetServerTime(const DateTime& serverNow);
    void SetServerOpenTime(const DateTime& openTime) { serverOpenTime = openTime; }

    // The server clock where no TimeManager exists: 1970-01-01 00:00:00.
    static DateTime ServerNow();

private:
    Routine TimeChain();
    Routine ServerOpenTimeRun(float delaySeconds);

    bool dateTimeInited = false;
    DateTime dateTime;
    DateTime serverOpenTime;
    double advancedAt_ = -1;  // real time of the last local step, seconds
    double pending_ = 0;      // real seconds below a whole second not yet added
};

}  // namespace swish
