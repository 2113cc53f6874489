#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/FacebookUserInfo.h"

namespace swish {

// The bridge to the native platform (sign-in, sharing, store pages). There
// is no native side on desktop: requests are logged by name, "exitGame"
// quits the game cleanly, and the social login never happens.
class GameSDKManager : public Component {
public:
    static Ref<GameSDKManager> instance;
    // The instance, creating the "GameSDKManager" object when there is none.
    static GameSDKManager& Get();

    bool isFacebookLogin = false;
    std::vector<FacebookUserInfo> facebookRankList;

    void Awake() override;
    // Forwards a request by its method name ("exitGame", "googleShare",
    // "googleLike", "facebookLogin").
    void CallNative(const std::string& method);
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::vector<std::string> requests_;
};

}  // namespace swish
