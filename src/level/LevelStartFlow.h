#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace swish {

class Component;
class LevelLimits;
class SpecialShooterSwitch;
struct LevelPlayState;
struct LevelSceneRefs;

// The way from the home into play: the camera's glide to the machine and
// back, the start panel and its boosters, the ball layout and the
// count-down, and the moment play starts.
class LevelStartFlow {
public:
    // Seconds of the camera's glide between the home and the machine.
    static constexpr float kHomeGlideSeconds = 1.5f;

    LevelStartFlow(Component& host, LevelPlayState& play, LevelSceneRefs& scene, LevelLimits& limits,
                   SpecialShooterSwitch& shooters)
        : host_(host), play_(play), scene_(scene), limits_(limits), shooters_(shooters) {}

    void StartPlayLevel();
    // The glide reached the machine: the start panel pops up.
    void CamFinishMove();
    void ShowStartPanel();
    void CloseStartPanel();
    void HandleBackKey();
    void ClosePanelGetBooster();
    void StartPanelPlay();
    void ChooseStart();
    void DoStartGame();
    // The home comes fresh: the level scene is loaded again.
    static void LoadHome();

private:
    Routine PopUpStartPanel();

    Component& host_;
    LevelPlayState& play_;
    LevelSceneRefs& scene_;
    LevelLimits& limits_;
    SpecialShooterSwitch& shooters_;
    // Where the camera showed the home before the glide to the machine.
    bool homeCamKnown_ = false;
    Vector3 homeCamPos_{};
    Quaternion homeCamRot_{};
};

}  // namespace swish
