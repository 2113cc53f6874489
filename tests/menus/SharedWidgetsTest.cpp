// The shared widgets: the name rule and editor, gifts and their flying
// coins, the purse widgets, the volume sliders and the ad button's dots.
#include <gtest/gtest.h>

#include <cmath>

#include "config/BSKGameConfig.h"
#include "data/DBController.h"
#include "data/DataPlayer.h"
#include "data/DataStartup.h"
#include "foundation/NotificationCenter.h"
#include "menus/ButtonWatchAd.h"
#include "menus/CoinBar.h"
#include "menus/CoinNode.h"
#include "menus/GemNode.h"
#include "menus/GiftItem.h"
#include "menus/NickName.h"
#include "menus/PanelGift.h"
#include "menus/PanelSettings.h"
#include "menus/SettingMusic.h"
#include "menus/SettingSound.h"
#include "menus/SoundController.h"
#include "menus/TextAnimate.h"
#include "menus/UIController.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/ShippedGame.h"

namespace swish {
namespace {

// Checks the small widgets that several screens share, by building each from bare objects and
// driving it through frames, slider moves or direct calls. The fixture loads the shipped game data
// and registers a minimal gift item template; its helpers build a gift panel, a purse and a sound
// controller. Gift tests depend on whether a purse exists, because coins fly only when there is
// one to fly to. Tests of kept values restart the engine and then call Boot again before reading
// them back. Object references are taken before a close, so that a test can see the object go.
class SharedWidgets : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in the base set-up returns only from that call, so it has to be looked
        // for here before more is built on it.
        if (!HasFatalFailure()) Boot();
    }
    // Kept apart from SetUp because tests that restart the engine need the same loading and
    // template again.
    void Boot() {
        LoadShippedGame(dataDir());
        if (HasFatalFailure()) return;
        // The template holds just the two parts the tests use, the icon and the number text.
        Templates::Register("test_gift_item", [](GameObject* parent) {
            GameObject* o = GameObject::Create("item", parent);
            auto* item = o->AddComponent<GiftItem>();
            item->icon = GameObject::Create("icon", o)->AddComponent<Image>();
            item->numText = GameObject::Create("num", o)->AddComponent<Text>();
            return o;
        });
    }

    PanelGift* Gift(const RewardConfig& r) {
        GameObject* o = GameObject::Create("gift");
        auto* p = o->AddComponent<PanelGift>();
        // The template's name has to be set before Init, so that the panel builds its items from
        // the test's template.
        p->itemTemplate = "test_gift_item";
        p->Init(r);
        return p;
    }
    static CoinNode* Purse() {
        GameObject* o = GameObject::Create("purse");
        auto* c = o->AddComponent<CoinNode>();
        c->iconCoin = GameObject::Create("icon", o)->AddComponent<Image>();
        // Puts the icon well away from the origin, where the gift objects are created, so the
        // coins have a distance to cover.
        c->iconCoin->gameObject()->transform.SetPosition({300, 800, 0});
        c->textCoin = GameObject::Create("text", o)->AddComponent<Text>();
        return c;
    }
    // Counts direct children only, so the caller has to pass the object that holds the pieces: the
    // panel itself, or its canvas. Pieces already destroyed may still be listed and are left out.
    static int Pieces(GameObject* under) {
        int n = 0;
        for (auto& g : under->children())
            if (g->name == "coin_icon" && !g->isDestroyed()) ++n;
        return n;
    }
    static SoundController* Sound() {
        GameObject* o = GameObject::Create("snd");
        // The audio sources go on before the controller, so they are there when it looks for them.
        for (int i = 0; i < 3; ++i) o->AddComponent<AudioSource>();
        return o->AddComponent<SoundController>();
    }
};

TEST(NicknameRule, TheCasesOfTheRule) {
    struct Case {
        const char* typed;
        bool ok;
        const char* stored;
    } cases[] = {
        {"ab", false, ""},
        {"ab.c", false, ""},
        {"Jos\xC3\xA9", false, ""},  // an accented letter
        {"ab c", true, "ab c"},
        {"  abc  ", true, "abc"},
        {"ab  c", true, "ab  c"},  // the rule limits only the ends
        {" a_b-9 ", true, "a_b-9"},
        {"abcdefghijklmnop", true, "abcdefghijklmnop"},  // 16
        {"abcdefghijklmnopq", false, ""},                // 17
        {"ab ", false, ""},
    };
    // Trimming comes first and the rule judges the result. "  abc  " is valid as three characters,
    // while "ab " shrinks to two and is refused. The allowed length is 3 to 16.
    for (const Case& c : cases) {
        std::string t = PanelSettings::TrimNickname(c.typed);
        EXPECT_EQ(PanelSettings::IsValidNickname(t), c.ok) << c.typed;
        // The stored form matters only for accepted names; the empty strings in the refused cases
        // are never compared.
        if (c.ok) {
            EXPECT_EQ(t, c.stored);
        }
    }
}

TEST_F(SharedWidgets, ConfirmedNameIsStoredAndShownAndTheCloseSendsNothingWithoutAChange) {
    GameObject* label = GameObject::Create("name");
    label->AddComponent<Text>();
    label->AddComponent<NickName>();
    GameObject* o = GameObject::Create("settings");
    auto* p = o->AddComponent<PanelSettings>();
    p->inputNickname = GameObject::Create("input", o)->AddComponent<InputField>();
    p->nicknameInvalid = GameObject::Create("invalid", o)->AddComponent<Text>();
    p->editNicknameNode = GameObject::Create("edit", o);
    // The panel's parts are attached before its first frame, so they are in place when it starts.
    RunFrame();
    EXPECT_FALSE(p->changedProfile);
    const std::string before = DataPlayer::getInstance().Uname();

    p->TouchChangeNickname();
    EXPECT_TRUE(p->editNicknameNode->activeSelf());
    // Three characters is long enough, so it is the dot that gets this name refused.
    p->inputNickname->SetText("a.b");
    EXPECT_FALSE(p->ConfirmChangeNickname());
    EXPECT_TRUE(p->nicknameInvalid->gameObject()->activeSelf());
    EXPECT_TRUE(p->editNicknameNode->activeSelf());  // still editing
    EXPECT_EQ(DataPlayer::getInstance().Uname(), before);
    EXPECT_FALSE(p->changedProfile);

    // After trimming, the name has exactly the smallest allowed length.
    p->inputNickname->SetText("  Kim  ");
    EXPECT_TRUE(p->ConfirmChangeNickname());
    EXPECT_EQ(DataPlayer::getInstance().Uname(), "Kim");
    // No frame runs between the confirmation and this check, so the label has to be updated within
    // the call.
    EXPECT_EQ(label->GetComponent<Text>()->text, "Kim");
    EXPECT_FALSE(p->editNicknameNode->activeSelf());
    EXPECT_TRUE(p->changedProfile);

    // Reading the name after a restart shows that it was stored and not just held in memory.
    // Objects made before this point are not used again.
    Restart();
    Boot();
    EXPECT_EQ(DataPlayer::getInstance().Uname(), "Kim");
}

TEST_F(SharedWidgets, GiftsOfNoneToThreeRewards) {
    struct Case {
        // The third case and the fourth expect the same two places: a gift shows at most two of
        // these rewards.
        int rewards;
        std::vector<float> xs;
    } cases[] = {{0, {}}, {1, {0}}, {2, {-120, 120}}, {3, {-120, 120}}};
    for (const Case& c : cases) {
        RewardConfig r;
        // Ids and amounts differ for each reward, so the texts "x5" and "x6" also prove the order
        // of the items.
        for (int i = 0; i < c.rewards; ++i) r.Add(RewardItemConfig::createItem(10 + i, 5 + i));
        PanelGift* p = Gift(r);
        RunFrame();
        ASSERT_EQ(p->items.size(), c.xs.size()) << c.rewards;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_FLOAT_EQ(p->items[i]->gameObject()->transform.localPosition.x, c.xs[i]);
            EXPECT_EQ(p->items[i]->numText->text, "x" + std::to_string(5 + i));
        }
        // Taken while the panel is alive; the reference turns false once the object is destroyed.
        Ref<GameObject> obj = p->gameObject();
        p->Close();
        RunFrame();
        EXPECT_FALSE(obj) << c.rewards;  // no coins: gone at once
    }
}

TEST_F(SharedWidgets, CoinGiftFliesToThePurseThenGoesAndWithoutAPurseGoesAtOnce) {
    RewardConfig r;
    r.Add(RewardItemConfig::createItem(3, 1));
    r.Add(RewardItemConfig::createMoney(MoneyType::COIN, 100));

    // This gift is closed before a purse is made, which is what sends it down the path without
    // coins.
    PanelGift* lone = Gift(r);
    RunFrame();
    Ref<GameObject> loneObj = lone->gameObject();
    lone->Close();
    // The panel can still be read here, because the object goes only with the next frame.
    EXPECT_EQ(Pieces(lone->gameObject()), 0);
    RunFrame();
    EXPECT_FALSE(loneObj);

    CoinNode* purse = Purse();
    PanelGift* p = Gift(r);
    RunFrame();
    Ref<GameObject> obj = p->gameObject();
    p->Close();
    RunFrame();
    ASSERT_TRUE(obj);
    EXPECT_EQ(Pieces(obj.get()), PanelGift::kCoinPieces);
    // The two waits bracket the panel's end: still there after about 0.8 seconds, gone after about
    // 1.2.
    RunSeconds(0.8);
    EXPECT_TRUE(obj);
    RunSeconds(0.4);
    EXPECT_FALSE(obj);  // the pieces go with it
    (void)purse;
}

TEST_F(SharedWidgets, CoinsFromAGiftOnItsOwnCanvasLandBeforeTheCanvasGoes) {
    RewardConfig r;
    r.Add(RewardItemConfig::createMoney(MoneyType::COIN, 100));
    Purse();
    Ref<GameObject> canvas = GameObject::Create("canvas");
    PanelGift* p = Gift(r);
    p->gameObject()->SetParent(canvas.get(), false);
    // With a root to destroy, closing takes the whole canvas down, and the pieces are counted
    // under the canvas instead of the panel.
    p->destroyRoot = canvas;
    RunFrame();
    Ref<GameObject> panel = p->gameObject();
    p->Close();
    RunFrame();
    ASSERT_EQ(Pieces(canvas.get()), PanelGift::kCoinPieces);
    RunSeconds(1.1);
    // The panel is off the screen after its second, the coins still in the air.
    ASSERT_TRUE(panel);
    // The panel object stays alive with its children hidden, and the canvas stays with it until
    // the coins have landed.
    for (const auto& c : panel->children()) EXPECT_FALSE(c->activeSelf());
    EXPECT_GT(Pieces(canvas.get()), 0);
    RunSeconds(4.0);
    EXPECT_FALSE(canvas);
}

TEST_F(SharedWidgets, MoneyFlightMakesNothingForNoPiecesAndLandsOnTheTarget) {
    GameObject* layer = GameObject::Create("layer");
    // Zero and negative counts both give an empty list and leave the layer untouched.
    EXPECT_TRUE(UIController::MoneyMoveAnim(MoneyType::COIN, 0, {}, {100, 100, 0}, layer, 1).empty());
    EXPECT_TRUE(UIController::MoneyMoveAnim(MoneyType::GEM, -3, {}, {100, 100, 0}, layer, 1).empty());
    EXPECT_EQ(layer->childCount(), 0);

    const Vector3 src{-200, -300, 0}, dst{400, 700, 0};
    // No layer is given here, and the pieces are made all the same.
    auto pieces = UIController::MoneyMoveAnim(MoneyType::GEM, 3, src, dst, nullptr, 2);
    ASSERT_EQ(pieces.size(), 3u);
    // Pieces are destroyed when they land, so plain pointers could not be used to follow them.
    std::vector<Ref<GameObject>> refs(pieces.begin(), pieces.end());
    for (GameObject* g : pieces) {
        EXPECT_EQ(g->GetComponent<Image>()->sprite, "Sprites/ui/gem_icon");
        EXPECT_FLOAT_EQ(g->transform.localScale.x, 0.6f);
        EXPECT_EQ(g->transform.position(), src);
    }
    // The longest flight: base^0.3 x 2.3 s after at most 0.5 s.
    const float f = static_cast<float>(Device::screenWidth()) / 1080.0f;
    // Distances are brought to a screen 1080 wide. At that width the offset is (-600, -1000),
    // whose square is 1,360,000, so the base is 1.36.
    const Vector3 d = (src - dst) / f;
    const float base = (d.x * d.x + d.y * d.y + d.z * d.z) * 1e-6f;
    // Each piece ends its flight by the target, then goes.
    std::vector<float> nearest(refs.size(), 1e9f);
    // For a base of 1.36 this is about 1.097 x 2.3 + 0.5, or 3.02 seconds. With the 0.2 seconds of
    // slack the loop runs 193 frames at 60 a second.
    const double longest = std::pow(base, 0.3f) * 2.3f + 0.5f;
    for (int i = 0; i < static_cast<int>((longest + 0.2) * 60); ++i) {
        RunFrame();
        for (size_t k = 0; k < refs.size(); ++k)
            if (refs[k]) {
                Vector3 v = refs[k]->transform.position() - dst;
                // The smallest distance is kept because a piece that has landed can no longer be
                // measured.
                nearest[k] = std::min(nearest[k], std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
            }
    }
    for (size_t k = 0; k < refs.size(); ++k) {
        EXPECT_LT(nearest[k], 40.0f) << k;
        EXPECT_FALSE(refs[k]) << k;
    }
}

TEST_F(SharedWidgets, EveryPurseWidgetShowsTheCoinsOnChange) {
    CoinNode* node = Purse();
    GameObject* barObj = GameObject::Create("bar");
    auto* bar = barObj->AddComponent<CoinBar>();
    bar->coinText = GameObject::Create("t", barObj)->AddComponent<Text>();
    GameObject* gemObj = GameObject::Create("gems");
    Text* gemText = GameObject::Create("t", gemObj)->AddComponent<Text>();
    // The object is off while the component is added, so that its text is already set when it
    // becomes active.
    gemObj->SetActive(false);
    gemObj->AddComponent<GemNode>()->textGem = gemText;
    gemObj->SetActive(true);
    RunFrame();
    EXPECT_EQ(CoinNode::instance.get(), node);

    ASSERT_TRUE(DataPlayer::getInstance().AddCoin(250, BookingEventType::SINGLE_ARCADE));
    ASSERT_TRUE(DataPlayer::getInstance().AddGem(7, BookingEventType::SINGLE_ARCADE));
    const std::string coins = std::to_string(DataPlayer::getInstance().NumCoin());
    EXPECT_EQ(node->textCoin->text, coins);  // at once, through "coin_change"
    EXPECT_EQ(gemText->text, std::to_string(DataPlayer::getInstance().NumGem()));
    // The bar is given a little time to follow, unlike the purse and the gem text, which are right
    // at once.
    RunSeconds(0.6);
    EXPECT_EQ(bar->coinText->text, coins);

    // Switching the purse off clears the shared instance without a frame in between.
    node->gameObject()->SetActive(false);
    EXPECT_FALSE(CoinNode::instance);
}

TEST_F(SharedWidgets, MusicSliderBeforeTheFirstFrameSetsTheVolumeWithoutResuming) {
    SoundController* s = Sound();
    s->bgAudioSource->clip = AudioClip("home");
    s->bgAudioSource->Play();
    s->PauseMusic();
    GameObject* o = GameObject::Create("music");
    auto* slider = o->AddComponent<Slider>();
    auto* m = o->AddComponent<SettingMusic>();
    // Before the first frame the widget is not yet initialised: a change sets the volume but
    // leaves paused music paused.
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(s->bgAudioSource->volume(), 0.4f);
    EXPECT_TRUE(s->bgAudioSource->isPaused());
    // Initialising must not resume the music either; only the later change by the slider does.
    RunFrame();
    EXPECT_TRUE(m->inited);
    EXPECT_TRUE(s->bgAudioSource->isPaused());
    slider->SetValue(0.5f);
    EXPECT_FALSE(s->bgAudioSource->isPaused());
}

TEST_F(SharedWidgets, VolumesAreKeptAcrossARestart) {
    // Fills the caller's pointers, so the same two variables can be used again after the restart.
    // The frame at the end lets the settings put the kept volumes on their sliders.
    auto makeSliders = [this](Slider*& music, Slider*& sound) {
        GameObject* a = GameObject::Create("music");
        music = a->AddComponent<Slider>();
        a->AddComponent<SettingMusic>();
        GameObject* b = GameObject::Create("sound");
        sound = b->AddComponent<Slider>();
        b->AddComponent<SettingSound>();
        RunFrame();
    };
    Sound();
    Slider *music = nullptr, *sound = nullptr;
    makeSliders(music, sound);
    EXPECT_FLOAT_EQ(music->value(), 1.0f);  // nothing kept yet
    music->SetValue(0.3f);
    sound->SetValue(0.6f);
    RunFrame();

    Restart();
    Boot();
    SoundController* s = Sound();
    // The pointers from before the restart are replaced here, ahead of their next use.
    makeSliders(music, sound);
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    EXPECT_FLOAT_EQ(sound->value(), 0.6f);
    EXPECT_FLOAT_EQ(s->bgAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->soundAudioSource->volume(), 0.6f);
}

TEST_F(SharedWidgets, AdDotsCountOneTwoThreeNoneOncePerSecond) {
    GameObject* o = GameObject::Create("ad");
    // The dots are handed over while the object is off, so the list is complete when the button
    // becomes active.
    o->SetActive(false);
    auto* b = o->AddComponent<ButtonWatchAd>();
    for (int i = 0; i < 3; ++i) b->loadingDots.push_back(GameObject::Create("dot", o));
    o->SetActive(true);
    auto shown = [b] {
        int n = 0;
        for (auto& d : b->loadingDots) n += d->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    std::vector<int> seen;
    for (int step = 0; step < 5; ++step) {
        // Each call passes just over one second, in milliseconds, so it moves the dots on by
        // exactly one step.
        b->Tick(1001);
        seen.push_back(shown());
    }
    // The cycle has four steps, the last with no dots, so the fifth tick is back at one.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(SharedWidgets, FloatingTextRisesFadesAfterItsDelayHidesAndIsWholeAgainWhenShownAgain) {
    GameObject* o = GameObject::Create("score");
    Text* t = o->AddComponent<Text>();
    auto* a = o->AddComponent<TextAnimate>();
    a->speed = 2;
    a->fadeSpeed = 1;  // 0.01 a frame
    const float y0 = o->transform.position().y;
    RunSeconds(0.3);
    EXPECT_GT(o->transform.position().y, y0 + 40);  // about 60 units at 200 a second
    EXPECT_FLOAT_EQ(t->color.a, 1);                 // still inside the delay
    // About 0.6 seconds have passed in all, which puts the end of the delay between the two
    // checks.
    RunSeconds(0.3);
    EXPECT_LT(t->color.a, 1);
    // At 0.01 a frame a full fade takes about 100 frames, or 1.7 seconds, so this wait covers it
    // with room to spare.
    RunSeconds(2.5);
    EXPECT_FALSE(o->activeSelf());
    // Alpha and timer are reset as the object hides, so the next showing starts opaque and with a
    // full delay.
    EXPECT_FLOAT_EQ(t->color.a, 1);
    EXPECT_FLOAT_EQ(a->timer, 0);
}

}  // namespace
}  // namespace swish
