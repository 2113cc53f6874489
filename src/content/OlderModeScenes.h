#pragma once

namespace swish {

class GameObject;
class StartUIController;

// The scenes of the older score modes: their bootstrap, start scene,
// loading screen and the time and endless ball scenes with the
// press-and-hold shooter.
class OlderModeScenes {
public:
    static constexpr const char* kBootstrap = "BSKStart";
    static constexpr const char* kStart = "StartScene";
    static constexpr const char* kLoading = "LoadingScene";
    static constexpr const char* kTime = "GameTime";
    static constexpr const char* kEndless = "GameEndless";

    struct Start {
        StartUIController* ui = nullptr;
        GameObject* canvas = nullptr;
        GameObject* timeButton = nullptr;
        GameObject* endlessButton = nullptr;
        GameObject* ballsButton = nullptr;
        GameObject* settingButton = nullptr;
        GameObject* rankButton = nullptr;
        GameObject* shareButton = nullptr;
        GameObject* likeButton = nullptr;
        GameObject* facebookButton = nullptr;
        GameObject* moreButton = nullptr;
        GameObject* spinButton = nullptr;
        GameObject* settingLayer = nullptr;
        GameObject* rankLayer = nullptr;
    };

    static void Register();
    static Start BuildStart();
    static void BuildLoading();
    static void BuildBootstrap();
    // The time (true) or endless ball scene.
    static void BuildBallScene(bool time);
};

}  // namespace swish
