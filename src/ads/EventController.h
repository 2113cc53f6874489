#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MessageSink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/RatePopup.h"

namespace swish {

// The one place that reports usage to analytics. The operations are static:
// reporting never fails and needs no instance; the component only gives the
// reporter its process-wide object.
class EventController : public Component {
public:
    static Ref<EventController> instance;
    static constexpr int LEVEL_CODE_ARCADE = 9901;
    static constexpr int LEVEL_CODE_TIME = 9902;

    // Where its messages are shown, handed over at start-up; with none (or
    // when it shows nothing) a message is logged.
    static void SetMessageSink(std::shared_ptr<MessageSink> sink);

    void Awake() override;

    // "arcade", "time", "dunk"; "" for every other code.
    static std::string levelCodeToName(int levelCode);

    static void loginFail(const std::string& type);
    static void levelStart(int levelCode);
    static void levelEnd(int levelCode);
    static void levelRevive(int level, int cnt);
    static void adInterLevelEnd(int level, int res);
    static void openLevelViaLockedPanel(int lockedLevel);
    static void openUI(const std::string& ui, std::optional<AnalyticsParams> param = std::nullopt);
    static void openMoreGames();
    static void openGetBoosterPanel(int id);
    static void adFailToLoad(const std::string& name, int cnt);
    static void rewardAdTouch(const std::string& name);
    static void rewardAdCantWatch(const std::string& name);
    static void rewardAdComplete(const std::string& name);
    static void bannerAd(const std::string& name);
    static void popLuckShot();
    static void luckShotCorrection();
    static void updateRemind(const std::string& name, const std::string& version);
    static void ReturnViaNoti(const std::string& title);
    // typeName: the challenge type's member name (sent in lower case).
    static void ChallengeGoto(const std::string& typeName, int cfgId);
    static void AchieveGoto(int type);
    static void RateUsCb(RatePopup::Answer act, int star);
};

}  // namespace swish
