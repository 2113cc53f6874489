#pragma once
#include "foundation/DateTime.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The game server's clock, estimated. Until a server time is received it
// answers 1970-01-01 00:00:00 and isDateTimeInited() is false; once one is
// received (SetServerTime) the estimate advances locally with real time.
// The server requests themselves come with the online requests.
class TimeManager : public Component {
public:
    static Ref<TimeManager> instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    DateTime getDateTime() const { return dateTimeInited ? dateTime : DateTime::Unset(); }
    bool isDateTimeInited() const { return dateTimeInited; }
    DateTime ServerOpenTime() const { return dateTimeInited ? serverOpenTime : DateTime::Unset(); }
    // The device's current local date-time.
    static DateTime DateTimeLocal();

    // A parsed answer of the server's time request.
    void SetServerTime(const DateTime& serverNow);
    void SetServerOpenTime(const DateTime& openTime) { serverOpenTime = openTime; }

    // The server clock where no TimeManager exists: 1970-01-01 00:00:00.
    static DateTime ServerNow();

private:
    bool dateTimeInited = false;
    DateTime dateTime;
    DateTime serverOpenTime;
    double advancedAt_ = -1;  // real time of the last local step, seconds
    double pendingMs_ = 0;    // milliseconds below a whole second not yet added
};

}  // namespace swish
