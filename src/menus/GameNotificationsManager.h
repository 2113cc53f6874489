#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace swish {

// The lucky-shot reminders, planned on the local notification service at
// most once per 6 days of server time. One per process: the first made is
// the instance, a later one removes its own object.
class GameNotificationsManager : public Component {
public:
    static Ref<GameNotificationsManager> instance;
    static constexpr const char* CHANNEL_ID = "channel_id";
    static constexpr int REMINDER_DAYS = 6;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TrySendLuckyNotification();
};

}  // namespace swish
