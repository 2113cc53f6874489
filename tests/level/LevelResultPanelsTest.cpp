// The level result panels: stars one after another on game time with their
// sounds, the voice on real time, the score and gem texts, stars of an
// earlier pass cleared, the revive titles by the limit that ran out, the win
// caption's tweens and the stage line of the result panels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level/LevelController.h"
#include "level/LevelFailPanel.h"
#include "level/LevelRevivePanel.h"
#include "level/LevelWinHint.h"
#include "level/PanelLevelComplete.h"
#include "menus/SoundController.h"
#include "platform/engine/audio/AudioBackend.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "scenes/ModesFixture.h"

namespace swish {
namespace {

class LevelResultPanelsTest : public ModesFixture {
protected:
    void SetUp() override {
        ModesFixture::SetUp();
        GameObject* snd = GameObject::Create("SoundController");
        for (int i = 0; i < 3; ++i) snd->AddComponent<AudioSource>();
        snd->AddComponent<SoundController>();
        // The game controller and the level controller share one object,
        // as in the level scene.
        GameObject* root = GameObject::Create("GameController");
        gc = root->AddComponent<GameController>();
        lc = root->AddComponent<LevelController>();
        RunFrames(2);
        AudioBackend::SetRecording(true);
        AudioBackend::ClearRecorded();
    }

    PanelLevelComplete* MakeCompletePanel() {
        panelObj = GameObject::Create("winPanel");
        panelObj->SetActive(false);
        auto* p = panelObj->AddComponent<PanelLevelComplete>();
        for (int i = 0; i < 3; ++i) {
            GameObject* s = GameObject::Create("star" + std::to_string(i + 1));
            s->SetParent(panelObj);
            p->stars[static_cast<size_t>(i)] = s;
        }
        auto text = [&](const char* name) {
            GameObject* o = GameObject::Create(name);
            o->SetParent(panelObj);
            return o->AddComponent<Text>();
        };
        p->scoreText = text("score");
        p->scoreComboText = text("combo");
        p->scoreClearText = text("clear");
        p->scoreTimeText = text("time");
        p->scoreTotalText = text("total");
        p->gemText = text("gem");
        return p;
    }
    // As the level controller opens it: shown, then told the pass.
    void Open(PanelLevelComplete* p, int star) {
        p->gameObject()->SetActive(true);
        p->Show(star, 3, 2, 0);
    }
    int StarsShown(PanelLevelComplete* p) const {
        int n = 0;
        for (auto& s : p->stars) n += s->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // The plays of a sound since the recording was cleared.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const AudioPlayRecord& r : AudioBackend::Recorded()) n += r.clip == clip ? 1 : 0;
        return n;
    }

    GameController* gc = nullptr;
    LevelController* lc = nullptr;
    GameObject* panelObj = nullptr;
};

// When each star showed (game seconds after the Show) and when each voice
// played (real seconds), run at the play's time scale so the two clocks part.
TEST_F(LevelResultPanelsTest, StarsPopInOnGameTimeAndTheVoiceFollowsOnRealTime) {
    struct Case {
        int star;
        const char* voice;  // nullptr: none
        double voiceAt;     // real seconds
    };
    const Case cases[] = {{1, nullptr, 0}, {2, "great", 1.3}, {3, "exellent", 2.1}};
    const double starAt[3] = {0.3, 1.1, 1.9};
    const double frame = 1.0 / 60;
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.star));
        PanelLevelComplete* p = MakeCompletePanel();
        Time::SetTimeScale(1.32f);
        AudioBackend::ClearRecorded();
        Open(p, c.star);
        double game0 = Time::time(), real0 = Time::unscaledTime();
        std::optional<double> seen[3], voiceSeen;
        std::vector<std::string> starSounds;
        for (int f = 0; f < 300; ++f) {
            RunFrame();
            for (int i = 0; i < 3; ++i)
                if (!seen[i] && p->stars[static_cast<size_t>(i)]->activeSelf()) seen[i] = Time::time() - game0;
            for (const AudioPlayRecord& r : AudioBackend::Recorded())
                if (!voiceSeen && (r.clip == "great" || r.clip == "exellent")) voiceSeen = Time::unscaledTime() - real0;
        }
        for (int i = 0; i < 3; ++i) {
            if (i < c.star) {
                ASSERT_TRUE(seen[i]) << "star " << i + 1;
                EXPECT_NEAR(*seen[i], starAt[i], 1.32 * frame + 1e-6) << "star " << i + 1;
                EXPECT_EQ(Played("star" + std::to_string(i + 1)), 1);
            } else {
                EXPECT_FALSE(seen[i]) << "star " << i + 1 << " was never earned";
                EXPECT_EQ(Played("star" + std::to_string(i + 1)), 0);
            }
        }
        if (c.voice) {
            ASSERT_TRUE(voiceSeen);
            EXPECT_NEAR(*voiceSeen, c.voiceAt, frame + 1e-6);
            EXPECT_EQ(Played(c.voice), 1);
        } else {
            EXPECT_FALSE(voiceSeen);
        }
        for (const AudioPlayRecord& r : AudioBackend::Recorded()) EXPECT_FLOAT_EQ(r.volume, 1) << r.clip;
        Destroy(panelObj);
        RunFrame();
    }
}

TEST_F(LevelResultPanelsTest, APassShowsOnlyItsOwnStarsAfterARicherOne) {
    PanelLevelComplete* p = MakeCompletePanel();
    Open(p, 3);
    RunSeconds(3);
    ASSERT_EQ(StarsShown(p), 3);

    // The next level: the controller hides the panel, then a 1-star pass.
    p->gameObject()->SetActive(false);
    Open(p, 1);
    EXPECT_EQ(StarsShown(p), 0) << "no star before its time";
    RunSeconds(3);
    EXPECT_EQ(StarsShown(p), 1);
    EXPECT_TRUE(p->stars[0]->activeSelf());

    // Shown again without being hidden, while the stars of the first show
    // are still due: those never come, nor their voice.
    Open(p, 3);
    RunSeconds(0.5);
    AudioBackend::ClearRecorded();
    p->Show(1, 0, 0, 0);
    RunSeconds(3);
    EXPECT_EQ(StarsShown(p), 1);
    EXPECT_EQ(Played("star2") + Played("star3") + Played("exellent"), 0);
    // The popped star ends at its full size.
    EXPECT_FLOAT_EQ(p->stars[0]->transform.localScale.x, 1);
}

TEST_F(LevelResultPanelsTest, TextsShowTheScoreTheFiguresAndTheGemsAfterShow) {
    PanelLevelComplete* p = MakeCompletePanel();
    p->gemText->SetText("x1");  // left from an earlier pass
    gc->score = 250;
    lc->_gemReward = 5;  // a first pass pays 5
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->gemText->text, "0") << "while the panel opens";
    p->Show(2, 7, 4, 0);
    EXPECT_EQ(p->gemText->text, "x5");
    EXPECT_EQ(p->scoreText->text, "250");
    EXPECT_EQ(p->scoreTotalText->text, "250");
    EXPECT_EQ(p->scoreComboText->text, "7");
    EXPECT_EQ(p->scoreClearText->text, "4");
    EXPECT_EQ(p->scoreTimeText->text, "0");
    EXPECT_EQ(p->_star, 2);
}

TEST_F(LevelResultPanelsTest, TheEarnedGemsFlyToThePurseOnceTheStarsHaveLanded) {
    PanelLevelComplete* p = MakeCompletePanel();
    GameObject* layer = GameObject::Create("flights");
    p->flyLayer = layer;
    p->gemTarget = GameObject::Create("purseGem", layer);
    p->gemTarget->transform.SetPosition({400, 900, 0});
    lc->_gemReward = 5;
    p->gameObject()->SetActive(true);
    p->Show(2, 0, 0, 0);
    auto pieces = [&] {
        int n = 0;
        for (auto& c : layer->children()) n += c->name == "gem_icon" && !c->isDestroyed();
        return n;
    };
    RunSeconds(1.5);
    EXPECT_EQ(pieces(), 0) << "not while the stars come";
    RunSeconds(0.8);
    EXPECT_EQ(pieces(), 5);
    RunSeconds(4);
    EXPECT_EQ(pieces(), 0) << "landed";
}

TEST_F(LevelResultPanelsTest, ReviveTitlesFollowTheLimitThatRanOut) {
    GameObject* panel = GameObject::Create("revivePanel");
    panel->SetActive(false);
    auto* rp = panel->AddComponent<LevelRevivePanel>();
    auto part = [&](const char* name) {
        GameObject* o = GameObject::Create(name);
        o->SetParent(panel);
        return o;
    };
    rp->titleBall = part("titleBall");
    rp->titleTime = part("titleTime");
    rp->contentTime = part("contentTime");
    rp->contentSite = part("contentSite");

    LevelConfig timed, missed, site;
    timed.limits[LevelLimitType::TIME] = 60;
    missed.limits[LevelLimitType::MISS] = 5;
    site.limits[LevelLimitType::SITE] = 1;
    struct Case {
        LevelLimitType end;
        LevelConfig* cfg;
        bool ball, time, contentTime, contentSite;
    };
    const Case cases[] = {
        {LevelLimitType::MISS, &missed, true, false, false, false},
        {LevelLimitType::TIME, &timed, false, true, true, false},
        {LevelLimitType::NONE, &missed, false, false, false, false},
        {LevelLimitType::NONE, &site, false, false, false, true},
    };
    LevelConfig* loaded = lc->_levelCfg;  // the controller's own, given back at the end
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        // Every part up, as an earlier show may have left them.
        for (auto* o : {rp->titleBall.get(), rp->titleTime.get(), rp->contentTime.get(), rp->contentSite.get()})
            o->SetActive(true);
        lc->endLimitType = c.end;
        lc->_levelCfg = c.cfg;
        // The game controller opens the panel and lets it show its captions.
        gc->ShowRevivePanel(panel, std::vector<GameObject*>{}, 3);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(rp->titleBall->activeSelf(), c.ball);
        EXPECT_EQ(rp->titleTime->activeSelf(), c.time);
        EXPECT_EQ(rp->contentTime->activeSelf(), c.contentTime);
        EXPECT_EQ(rp->contentSite->activeSelf(), c.contentSite);
        gc->HideRevivePanel(panel, std::vector<GameObject*>{});
    }
    lc->_levelCfg = loaded;
}

TEST_F(LevelResultPanelsTest, WinCaptionGrowsInAndFadesOutOnRealTime) {
    GameObject* o = GameObject::Create("winHint");
    o->SetActive(false);
    auto* hint = o->AddComponent<LevelWinHint>();
    GameObject* t = GameObject::Create("text");
    t->SetParent(o);
    hint->text = t->AddComponent<Text>();
    Time::SetTimeScale(0);  // the play has stopped; the caption still moves

    hint->Show();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(t->transform.localScale.x, 1.4f);
    EXPECT_FLOAT_EQ(hint->text->color.a, 0.1f);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(t->transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(hint->text->color.a, 1);

    hint->Hide();
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(hint->text->color.a, 0);
    EXPECT_TRUE(o->activeSelf()) << "the object stays active";
    EXPECT_TRUE(LogContains("LevelWinHint.Hide"));

    // Shown again while fading out: the fade must not take the new caption.
    hint->Show();
    RunSeconds(0.2);
    hint->Hide();
    RunSeconds(0.1);
    hint->Show();
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(hint->text->color.a, 1);
}

TEST_F(LevelResultPanelsTest, TheResultPanelsNameTheStageTheyOpenFor) {
    GameObject* fail = GameObject::Create("failPanel");
    fail->SetActive(false);
    auto* fp = fail->AddComponent<LevelFailPanel>();
    GameObject* ft = GameObject::Create("stage");
    ft->SetParent(fail);
    fp->stageText = ft->AddComponent<Text>();
    PanelLevelComplete* cp = MakeCompletePanel();
    GameObject* ct = GameObject::Create("stage");
    ct->SetParent(panelObj);
    cp->stageText = ct->AddComponent<Text>();
    LevelConfig cfg;
    cfg.chapter = 3;
    cfg.levelInChapter = 2;
    LevelConfig* loaded = lc->_levelCfg;
    lc->_levelCfg = &cfg;
    fail->SetActive(true);
    panelObj->SetActive(true);
    EXPECT_EQ(fp->stageText->text, "Stage 3-2");
    EXPECT_EQ(cp->stageText->text, "Stage 3-2");
    lc->_levelCfg = loaded;
}

}  // namespace
}  // namespace swish
