#pragma once
#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "scenes/GameController.h"
#include "shooting/BSKBall.h"
#include "shooting/BallResultData.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {

// Counts how often its object was shown.
class ShowCounter : public Component {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// The shipped catalogue and a fresh save, and a bare mode scene: the game
// controller and one mode controller on one object, the revive and result
// layers as plain objects. No machine: the rules alone.
class ModesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
    }

    template <class Mode>
    Mode* MakeScene() {
        GameObject* root = GameObject::Create("GameController");
        reviveLayer = GameObject::Create("ReviveLayer");
        reviveLayer->SetActive(false);
        reviveCounter = reviveLayer->AddComponent<ShowCounter>();
        overLayer = GameObject::Create("OverLayer");
        overLayer->SetActive(false);
        gc = root->AddComponent<GameController>();
        gc->reviveLayer = reviveLayer;
        Mode* mode = root->AddComponent<Mode>();
        mode->overLayer = overLayer;
        RunFrames(2);  // start-up routine: machine, count-down, balls
        return mode;
    }

    void Goal(bool clear) {
        BallResultData r;
        r.clear = clear;
        BSKBall::OnGoal.Invoke(r);
    }
    void Miss() { BSKBall::OnFail.Invoke(BallResultData{}); }

    GameController* gc = nullptr;
    GameObject* reviveLayer = nullptr;
    GameObject* overLayer = nullptr;
    ShowCounter* reviveCounter = nullptr;
};

}  // namespace swish
