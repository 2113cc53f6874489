#pragma once
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "ads/AdsFixture.h"
#include "ads/EventController.h"
#include "config/BSKGameConfig.h"
#include "content/AudioContent.h"
#include "content/LevelStartPanels.h"
#include "content/UITemplates.h"
#include "data/DBController.h"
#include "data/DataItems.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "level/LevelBooster.h"
#include "level/LevelController.h"
#include "level/PanelLevelStart.h"
#include "level/PanelLevelTarget.h"
#include "menus/MessageDialog.h"
#include "menus/PanelConfirm.h"
#include "menus/SoundController.h"
#include "menus/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GameController.h"
#include "support/ShippedGame.h"

namespace swish::testing {

// The shipped catalogue and a fresh save, the dialog factory, the sound
// player (plays recorded), the ad facade on the simulated network, the game
// and level controllers on one object, and the three level panels built by
// content on a canvas.
class LevelPanelsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Boot();
    }

    // Everything a test needs, again after a Restart().
    void Boot() {
        AudioBackend::SetRecording(true);
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
        UITemplates::RegisterAll();
        GameObject::Create("UIController")->AddComponent<UIController>();
        GameObject* snd = GameObject::Create("SoundController");
        for (int i = 0; i < 3; ++i) snd->AddComponent<AudioSource>();
        AudioContent::Fill(*snd->AddComponent<SoundController>());
        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<EventController>();
        ads->AddComponent<AdController>();

        GameObject* root = GameObject::Create("GameController");
        gc = root->AddComponent<GameController>();
        lc = root->AddComponent<LevelController>();
        GameObject* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
        canvas->AddComponent<Canvas>();
        LevelStartPanels::Actions actions;
        actions.play = [this] { ++plays; };
        actions.closeTarget = [this] { ++targetCloses; };
        actions.closeBooster = [this] { ++boosterCloses; };
        panels = LevelStartPanels::Build(canvas, actions);
        RunFrames(2);
    }

    // Puts the controller on the level and prepares the start panel for it,
    // as loading a level does, and shows the panel.
    void Prepare(int level) {
        lc->_level = level;
        lc->_levelCfg = BSKGameConfig::GetLevelConfig(level);
        ASSERT_NE(lc->_levelCfg, nullptr) << level;
        EXPECT_TRUE(start()->InitWithLevelCfg(*lc->_levelCfg));
        panels.start.root->SetActive(true);
        RunFrame();
    }

    // The first level of the table with this limit.
    static int FirstLevelWith(LevelLimitType limit) {
        for (int n = 1; n <= BSKGameConfig::NumLevels(); ++n)
            if (BSKGameConfig::GetLevelConfig(n)->limits.count(limit)) return n;
        return 0;
    }

    PanelLevelStart* start() { return panels.start.panel; }
    PanelLevelTarget* target() { return panels.target.panel; }
    LevelBooster* StartBooster(size_t i = 0) {
        return i < start()->_boosterItems.size() ? start()->_boosterItems[i].get() : nullptr;
    }

    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : AudioBackend::Recorded()) n += r.clip == clip;
        return n;
    }
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (Scene* s : SceneManager::loadedScenes())
            for (const auto& r : s->roots())
                for (T* t : r->template GetComponentsInChildren<T>(false)) out.push_back(t);
        return out;
    }
    static std::vector<std::string> DialogTexts() {
        std::vector<std::string> out;
        for (MessageDialog* d : Live<MessageDialog>())
            if (d->message) out.push_back(d->message->text);
        return out;
    }

    GameController* gc = nullptr;
    LevelController* lc = nullptr;
    LevelStartPanels::Panels panels;
    int plays = 0, targetCloses = 0, boosterCloses = 0;
};

}  // namespace swish::testing
